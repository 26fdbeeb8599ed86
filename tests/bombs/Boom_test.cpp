/*
 * Drops bombs into a simulated world, steps it frame by frame and checks what the fuse, pulse,
 * physics and blast leave behind. A test builds a template with bombTemplate, sets fields on it,
 * then drop makes the live copy, so settings meant for the copy must be on the template before the
 * drop or on the copy before the next step. Timings count one starting frame plus 60 frames per
 * second of fuse, so a 0.3 s bomb goes off on frame 19. World objects that may die during a step
 * are watched through bc::Ref, which turns false once they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bombs/BombFixture.hpp"
#include "bombs/Boom_Break.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"

using namespace bombtest;

namespace {

struct Boom : BombFixture {
    // Frames until the bomb's object is gone (its destruction takes effect at the end of a frame).
    int framesUntilGone(bc::GameObject* o, int limit = 1000) {
        // The raw pointer would dangle once the object is destroyed, so the loop tests this
        // reference instead. The result is the 1-based number of the step after which it was gone,
        // or -1 if it outlived the limit.
        bc::Ref<bc::GameObject> ref = o;
        for (int i = 1; i <= limit; ++i) {
            world.step();
            if (!ref) return i;
        }
        return -1;
    }
    // Searching for the base type counts Boom_Normal and Boom_Break alike, fragments included.
    int countBombs() { return int(world.findAll<BoomBase>().size()); }
};

TEST_F(Boom, TheFuseRunsItsTimeThenTheBombExplodesOnce) {
    bc::GameObject* tmpl = bombTemplate("FuseBomb", 1.f);
    auto fx = std::make_unique<bc::GameObject>("BoomFx");
    auto* ps = fx->addComponent<bc::ParticleSystem>();
    // Moving the unique_ptr hands over ownership without moving the object, so ps stays valid for
    // the template to point at.
    bc::TemplateLibrary::get().add("BoomFx", std::move(fx));
    tmpl->getComponent<Boom_Normal>()->BoomP = ps;

    bc::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<bc::Camera>();
    Boom_Normal* b = drop(tmpl, {0, 3}, nullptr);
    int ends = 0;
    // Counts calls rather than setting a flag, so a second explosion would show up as 2.
    b->EndAction = [&] { ++ends; };
    bc::GameObject* obj = &b->gameObject();
    // First frame, then 60 frames of 1/60 s.
    EXPECT_EQ(framesUntilGone(obj), 61);
    EXPECT_EQ(ends, 1);
    auto effects = world.findAll<bc::ParticleSystem>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->gameObject().name(), "BoomFx");
    EXPECT_NEAR(post->colorShift, 0.05f, 1e-6f);
    // The shake offset is read one frame after the blast, once the camera has had a step to apply
    // it.
    world.step();
    EXPECT_GT(camera->shakeOffset().length(), 0.f) << "the blast shakes the camera";
}

TEST_F(Boom, EveryExplosionAddsItsColourShift) {
    bc::GameObject* tmpl = bombTemplate("ShiftBomb", 0.5f);
    // The shift is set on the live copies. Three blasts of 0.1 must add up to 0.3, so a blast that
    // overwrote the value instead of adding to it would leave 0.1. The 31 frames are the starting
    // frame plus 30 for the 0.5 s fuse.
    for (int i = 0; i < 3; ++i) drop(tmpl, {float(i) * 3, 3}, nullptr)->cam_Boom_Fx = 0.1f;
    frames(31);
    EXPECT_EQ(countBombs(), 0);
    EXPECT_NEAR(post->colorShift, 0.3f, 1e-5f);
}

// Frames on which the colour target swapped, over a 4 s fuse.
std::vector<int> swapFrames(Boom& t, bc::Color start, bc::Color end, int* lifetime = nullptr) {
    bc::GameObject* tmpl = t.bombTemplate("PulseBomb", 4.f);
    auto* tb = tmpl->getComponent<Boom_Normal>();
    tb->startColor = start;
    tb->endColor = end;
    Boom_Normal* b = t.drop(tmpl, {0, 5}, nullptr);
    // The object and its component get separate references: the first ends the loop, the second
    // guards the colour read after a step that may have destroyed the bomb.
    bc::Ref<bc::GameObject> alive = &b->gameObject();
    bc::Ref<Boom_Normal> bomb = b;
    std::vector<int> swaps;
    // One step runs before the first reading so that the starting target is not itself recorded as
    // a swap. That step is why frame begins at 1.
    t.world.step();
    bc::Color target = bomb->nowColor;
    int frame = 1;
    while (alive) {
        t.world.step();
        ++frame;
        // On the step that removes the bomb this reference is empty, so the last frame never
        // records a swap.
        if (bomb && !(bomb->nowColor == target)) {
            swaps.push_back(frame);
            target = bomb->nowColor;
        }
    }
    if (lifetime) *lifetime = frame;
    return swaps;
}

TEST_F(Boom, ThePulseSpeedsUpUntilItSwapsEveryFrameBeforeTheBlast) {
    int life = 0;
    std::vector<int> swaps = swapFrames(*this, kStart, kEnd, &life);
    ASSERT_GT(swaps.size(), 20u);
    std::vector<int> gaps;
    // Turns frame numbers into distances: swaps on frames 20, 35 and 48 would give gaps of 15 and
    // 13.
    for (size_t i = 1; i < swaps.size(); ++i) gaps.push_back(swaps[i] - swaps[i - 1]);
    // Never slower than before (a frame of rounding either way at most), and the first gap is long.
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_LE(gaps[i], gaps[i - 1] + 1) << "gap " << i;
    EXPECT_GE(gaps.front(), 8);
    // At its fastest well before the end: one swap per frame over the last half second.
    for (size_t i = gaps.size() - 30; i < gaps.size(); ++i) EXPECT_EQ(gaps[i], 1) << "gap " << i;
    // The latest swap that can be recorded is on frame life - 1, so this bound leaves one frame of
    // slack.
    EXPECT_GE(swaps.back(), life - 2);
}

TEST_F(Boom, PulseColoursWithoutFullAlphaNeverSwap) {
    // Both colours have alpha 0.5, and the target must stay what it was after the first frame
    // through the whole fuse.
    EXPECT_TRUE(swapFrames(*this, {1, 0.4f, 0.2f, 0.5f}, {1, 1, 1, 0.5f}).empty());
}

TEST_F(Boom, TheScalePulsesBetweenWideAndTall) {
    Boom_Normal* b = drop(bombTemplate("ScaleBomb", 3.f), {0, 5}, nullptr);
    bc::Ref<bc::GameObject> sp = b->SP;
    // The starting values lie outside the expected 0.85 to 1.15 range, so the first sample
    // replaces both.
    float minX = 10, maxX = 0;
    // A 3 s fuse lasts about 181 frames, so after 170 the bomb is still there and sp can be read
    // without a check.
    for (int i = 0; i < 170; ++i) {
        world.step();
        const float x = sp->transform().localScale().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    EXPECT_NEAR(minX, 0.85f, 1e-3f);
    EXPECT_NEAR(maxX, 1.15f, 1e-3f);
}

TEST_F(Boom, TheLandingClickSoundsOnTheFirstFourFramesOfGroundContactOnly) {
    // The 5 s fuse outlasts the 150 frames sampled below, which keeps the bomb valid throughout.
    Boom_Normal* b = drop(bombTemplate("ClickBomb", 5.f), {0, 2}, nullptr);
    bc::Ref<Boom_Normal> bomb = b;
    std::vector<int> clicks;
    int contactFrames = 0;
    for (int f = 1; f <= 150; ++f) {
        // A change in num across one step is what the test takes as a click.
        const int before = bomb->num;
        world.step();
        // Contact is measured here with a separate overlap query, so the click count is checked
        // against the physics world and not against the bomb's own view of it.
        const bool touching =
            bc::PhysicsService::of(world).world().overlapCircle(bomb->transform().position().xy(), 0.26f,
                                                                bc::LayerMask::of(kGround)) != nullptr;
        if (touching) ++contactFrames;
        if (bomb->num != before) {
            EXPECT_TRUE(touching) << "a click in the air, frame " << f;
            // Stores which contact frame clicked, not which frame of the loop. Contact frames add
            // up across bounces, so leaving the ground does not restart the count.
            clicks.push_back(contactFrames);
        }
    }
    // Makes sure there were many contact frames after the fourth, otherwise the missing fifth
    // click would prove nothing.
    EXPECT_GT(contactFrames, 20);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(bomb->hasPlayed);
}

TEST_F(Boom, AStickyBombRidesTheMovingBodyItTouched) {
    bc::GameObject* platform = world.createObject("Lift");
    platform->setLayer(kGround);
    platform->transform().setPosition({0, 1, 0});
    // A kinematic body does not fall, so the lift moves only when the test sets its position.
    platform->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
    platform->addComponent<bc::BoxCollider2D>()->setSize({3, 0.5f});
    bc::GameObject* tmpl = bombTemplate("StickyBomb", 5.f);
    tmpl->getComponent<Boom_Normal>()->stick = true;
    Boom_Normal* b = drop(tmpl, {0.3f, 2.5f}, nullptr);

    // Stops as soon as the bomb has stuck, or after 60 frames, in which case the assertion below
    // ends the test.
    for (int i = 0; i < 60 && b->_stickEnable; ++i) world.step();
    ASSERT_FALSE(b->_stickEnable);
    EXPECT_EQ(b->beStickObj.get(), platform);
    EXPECT_TRUE(b->circleCollider->isTrigger);
    EXPECT_EQ(b->rb2d->bodyType, bc::RigidbodyType2D::Static);
    // Taken after sticking, so it is the offset the bomb must keep while the lift moves.
    const bc::Vec2 offset = b->transform().position().xy() - platform->transform().position().xy();
    for (int i = 0; i < 90; ++i) {
        const bc::Vec3 p = platform->transform().position();
        // The lift goes right by 0.05 a frame, and up for 45 frames then down for 45, so following
        // is checked on both axes and through a change of direction.
        platform->transform().setPosition({p.x + 0.05f, p.y + (i < 45 ? 0.03f : -0.03f), 0});
        world.step();
        const bc::Vec2 now = b->transform().position().xy() - platform->transform().position().xy();
        EXPECT_NEAR(now.x, offset.x, 1e-4f);
        EXPECT_NEAR(now.y, offset.y, 1e-4f);
    }
}

TEST_F(Boom, ABombTrailsItsCarrier) {
    CharacterControl* carrier = character({4, 0}, CharacterControl::ENEMY);
    Boom_Normal* b = drop(bombTemplate("Carried", 5.f), {0, 0}, carrier);
    b->follow = &carrier->gameObject();
    // Kinematic keeps gravity from pulling on the bomb while it trails.
    b->gameObject().getComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
    world.step();
    const float first = b->transform().position().x;
    // The first frame covers 30% of the gap, from 0 to 1.2 of 4. At that rate the gap left after
    // 31 frames is 4 * 0.7^31, about 0.00006, well inside the tolerance of the final check.
    EXPECT_NEAR(first, 4 * 0.3f, 1e-4f);
    frames(30);
    EXPECT_NEAR(b->transform().position().x, 4, 1e-3f);
}

// One row of the blast table. The distance runs along x from the bomb to the target, flung expects
// a push away from the bomb, and hurt expects the loss of one hit point.
struct SideCase {
    CharacterControl::_kind thrower;
    CharacterControl::_kind target;
    float distance;
    bool resize;
    bool flung;
    bool hurt;
};

class BlastTable : public Boom, public ::testing::WithParamInterface<SideCase> {};

TEST_P(BlastTable, FlingsEverySideInRangeAndHurtsOnlyTheOtherSide) {
    const SideCase c = GetParam();
    // At 9 units the thrower is beyond even the doubled radius of 4, so its hit points must stay
    // at 3.
    CharacterControl* thrower = character({-9, 0}, c.thrower);
    CharacterControl* target = character({c.distance, 0.5f}, c.target);
    bc::GameObject* tmpl = bombTemplate("TableBomb", 0.2f, 2.f);
    tmpl->getComponent<Boom_Normal>()->ResizeBomb = c.resize;
    Boom_Normal* b = drop(tmpl, {0, 0.5f}, thrower);
    // A static bomb stays at the target's height of 0.5, so the distance between them is exactly
    // c.distance and the cases on the edge of the radius mean what they say.
    b->gameObject().getComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Static);
    frames(20);
    ASSERT_EQ(countBombs(), 0);
    EXPECT_EQ(target->velocity.x > 0, c.flung);
    if (c.flung) {
        EXPECT_NEAR(target->velocity.x, 10, 1e-3f);
    }
    EXPECT_EQ(target->HP_NOW(), c.hurt ? 2 : 3);
    EXPECT_EQ(thrower->HP_NOW(), 3);
}

using K = CharacterControl;
// Values follow the order of SideCase: thrower, target, distance, resize, flung, hurt. The
// template radius is 2, so 1.99 is hit and 2 is not; with resize the edge moves to 4, so 3.99 is
// hit and 4 is not.
INSTANTIATE_TEST_SUITE_P(Sides, BlastTable,
                         ::testing::Values(SideCase{K::PLAYER, K::PLAYER, 1.f, false, true, false},
                                           SideCase{K::PLAYER, K::ENEMY, 1.f, false, true, true},
                                           SideCase{K::ENEMY, K::PLAYER, 1.f, false, true, true},
                                           SideCase{K::ENEMY, K::ENEMY, 1.f, false, true, false},
                                           SideCase{K::PLAYER, K::ENEMY, 1.99f, false, true, true},
                                           // Exactly the radius away is out of reach.
                                           SideCase{K::PLAYER, K::ENEMY, 2.f, false, false, false},
                                           SideCase{K::PLAYER, K::ENEMY, 2.5f, false, false, false},
                                           SideCase{K::ENEMY, K::PLAYER, 3.f, false, false, false},
                                           // The doubled radius reaches twice as far, and no further.
                                           SideCase{K::PLAYER, K::ENEMY, 3.5f, true, true, true},
                                           SideCase{K::ENEMY, K::PLAYER, 3.99f, true, true, true},
                                           SideCase{K::PLAYER, K::ENEMY, 4.f, true, false, false},
                                           SideCase{K::PLAYER, K::PLAYER, 3.5f, true, true, false}));

TEST_F(Boom, TheDoubledRadiusIsWhatTheCircleDraws) {
    bc::GameObject* tmpl = bombTemplate("BigBomb", 1.f, 1.5f);
    auto* t = tmpl->getComponent<Boom_Normal>();
    t->ResizeBomb = true;
    t->DrawBoomArea = true;
    Boom_Normal* b = drop(tmpl, {0, 4}, character({5, 0}, K::PLAYER));
    b->gameObject().getComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Static);
    frames(2);
    // The template radius of 1.5 is doubled to 3 on the live copy.
    EXPECT_FLOAT_EQ(b->BoomArea, 3.f);
    auto* lr = b->gameObject().getComponent<bc::LineRenderer>();
    ASSERT_NE(lr, nullptr);
    // 100 segments need 101 points, the last one repeating the first to close the circle.
    ASSERT_EQ(lr->positionCount(), 101);
    // Samples a point at each quarter turn. The bomb is held at (0, 4), hence the 4 taken off y
    // before measuring the radius.
    for (int i = 0; i <= 100; i += 25) {
        const bc::Vec3 p = lr->getPosition(i);
        EXPECT_NEAR(std::hypot(p.x, p.y - 4), 3.f, 1e-4f);
    }
    EXPECT_NEAR(lr->getPosition(0).x, lr->getPosition(100).x, 1e-4f);
    EXPECT_EQ(lr->startColor, t->BoomAreaLinColor);
}

TEST_F(Boom, TheGamesEnemyBombsDrawTheirBlastCircleRed) {
    const bc::Color red{1, 0, 0, 1};
    for (const char* name : {"EnemyBomb", "FlyerBomb", "Boss01Bomb"}) {
        // Adds the template name to failure messages, since the same checks run for three bombs.
        SCOPED_TRACE(name);
        const bc::GameObject* tmpl = bc::TemplateLibrary::get().find(name);
        ASSERT_TRUE(tmpl);
        Boom_Normal* b = drop(tmpl, {0, 4}, character({5, 0}, K::ENEMY));
        b->gameObject().getComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Static);
        frames(2);
        auto* lr = b->gameObject().getComponent<bc::LineRenderer>();
        ASSERT_NE(lr, nullptr);
        EXPECT_EQ(lr->startColor, red);
        EXPECT_EQ(lr->endColor, red);
    }
}

TEST_F(Boom, WithBreaksOnTheFragmentsReplaceTheThrowersEndAction) {
    bc::GameObject* frag = bombTemplate("Fragment", 0.5f, 1.f);
    bc::GameObject* tmpl = bombTemplate("Cluster", 0.3f);
    auto* t = tmpl->getComponent<Boom_Normal>();
    t->Breaks = true;
    t->BoomBreaks = frag;
    t->boomNum = 5;
    t->addForce = 300;
    CharacterControl* player = character({-9, 0}, K::PLAYER);
    Boom_Normal* b = drop(tmpl, {0, 4}, player);
    bool thrower = false;
    b->EndAction = [&] { thrower = true; };
    // The 0.3 s fuse ends on frame 19, and two frames later the 0.5 s fragments are still in
    // flight to be inspected.
    frames(21);
    // With Breaks on, scattering takes the place of the callback set on the bomb above.
    EXPECT_FALSE(thrower);
    auto fragments = world.findAll<Boom_Normal>();
    ASSERT_EQ(fragments.size(), 5u);
    for (Boom_Normal* f : fragments) {
        EXPECT_EQ(f->gameObject().name(), "Fragment");
        // Fragments carry the original thrower, which is what lets their own blasts tell sides
        // apart.
        EXPECT_EQ(f->fireCharacter.get(), player);
        EXPECT_GT(f->gameObject().getComponent<bc::Rigidbody2D>()->velocity().y, 0);
    }
}

TEST_F(Boom, ABombThatIsItsOwnFragmentScattersOnceAndNeverGrows) {
    bc::GameObject* tmpl = bombTemplate("Selfish", 0.3f, 1.f);
    auto* t = tmpl->getComponent<Boom_Normal>();
    t->Breaks = true;
    // The fragment template is the bomb's own template, so copies made from it unchanged would
    // scatter again without end.
    t->BoomBreaks = tmpl;
    t->boomNum = 4;
    t->addForce = 200;
    drop(tmpl, {0, 4}, nullptr);
    frames(20);
    auto fragments = world.findAll<Boom_Normal>();
    ASSERT_EQ(fragments.size(), 4u);
    // Scattering is switched off on the fragments themselves, while the shared template must keep
    // its setting for the next throw.
    for (Boom_Normal* f : fragments) EXPECT_FALSE(f->Breaks);
    // The template itself keeps what the skill wrote.
    EXPECT_TRUE(t->Breaks);
    // The fragments' fuses end around frame 38. Had they scattered, further generations would
    // still be in the world at frame 60.
    frames(40);
    EXPECT_EQ(countBombs(), 0);
}

TEST_F(Boom, ScatteringBombFragmentsNeverScatterAgain) {
    bc::GameObject* tmpl = bombTemplate<Boom_Break>("Breaker", 0.3f, 1.f);
    auto* t = tmpl->getComponent<Boom_Break>();
    // Boom_Break is given no Breaks flag here, yet it must scatter once into 3 and then stop.
    t->BoomBreaks = tmpl;
    t->boomNum = 3;
    t->addForce = 200;
    drop<Boom_Break>(tmpl, {0, 4}, nullptr);
    frames(20);
    EXPECT_EQ(countBombs(), 3);
    frames(40);
    EXPECT_EQ(countBombs(), 0);
}

TEST_F(Boom, AThrowerDestroyedInFlightLeavesItsBombHurtingTheSameSide) {
    CharacterControl* thrower = character({-1, 0}, K::ENEMY);
    CharacterControl* other = character({1, 0}, K::ENEMY);
    CharacterControl* player = character({0.5f, 0}, K::PLAYER);
    bc::GameObject* tmpl = bombTemplate("EnemyBomb", 0.5f);
    tmpl->getComponent<Boom_Normal>()->DrawBoomArea = true;
    Boom_Normal* b = drop(tmpl, {0, 0.3f}, thrower);
    frames(2);
    world.destroy(&thrower->gameObject());
    // Destruction takes effect at the end of a frame, so one more step is needed before the bomb's
    // reference to its thrower is empty.
    frames(1);
    ASSERT_FALSE(b->fireCharacter);
    // The baseline is taken after the thrower is gone, so the later comparison covers just the
    // frames in which the bomb runs without it.
    const uint64_t faults = world.faultCount();
    frames(2);
    EXPECT_EQ(b->gameObject().getComponent<bc::LineRenderer>()->startColor, b->enemyBoomAreaColor);
    frames(30);
    EXPECT_EQ(countBombs(), 0);
    EXPECT_EQ(world.faultCount(), faults);
    // The bomb remembers its side after losing its thrower: the player is hurt and the other enemy
    // is spared.
    EXPECT_EQ(player->HP_NOW(), 2);
    EXPECT_EQ(other->HP_NOW(), 3);
}

TEST_F(Boom, TheBlastBreaksTheCellsAroundWhereTheBombIs) {
    bc::GameObject* o = world.createObject("Destory");
    o->setLayer(kGround);
    auto* map = o->addComponent<bc::Tilemap>();
    o->addComponent<bc::TilemapCollider2D>();
    // The blast reaches the rock through the game manager, so the map has to be registered there.
    gm->destoryTilemap = o->addComponent<DestoryTilemap>();
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) map->setTile({x, y}, &rockTile);
    bc::GameObject* tmpl = bombTemplate("Digger", 0.3f, 1.5f);
    // Made far to the left, it has moved into the rock by the time it goes off.
    Boom_Normal* b = drop(tmpl, {-3, 3.2f}, nullptr);
    b->gameObject().getComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Static);
    frames(5);
    // From x = -3 the nearest cell corner is about 3 away, beyond the 1.5 radius, so broken rock
    // proves that the blast uses the present position. The 5 + 14 frames end exactly on frame 19.
    b->transform().setPosition({2.6f, 3.2f, 0});
    frames(14);
    ASSERT_EQ(countBombs(), 0);
    std::vector<std::string> rows;
    // Rows go from high y to low so the strings read like the map on screen. Corner (4, 3) is
    // about 1.41 from the blast and breaks, while (1, 3) is about 1.61 away and stays.
    for (int y = 5; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < 6; ++x) row += map->hasTile({x, y}) ? '#' : '.';
        rows.push_back(row);
    }
    // Cell corners within 1.5 of (2.6, 3.2).
    EXPECT_EQ(rows, (std::vector<std::string>{"######", "##..##", "##...#", "##..##", "######", "######"}));
}

TEST_F(Boom, ABombWithoutAThrowerHurtsEverySide) {
    CharacterControl* enemy = character({1, 0}, K::ENEMY);
    CharacterControl* player = character({-1, 0}, K::PLAYER);
    // A bomb that had no thrower from the start has no side to spare, unlike one whose thrower was
    // destroyed in flight.
    drop(bombTemplate("Stray", 0.2f), {0, 0.3f}, nullptr);
    frames(20);
    EXPECT_EQ(player->HP_NOW(), 2);
    EXPECT_EQ(enemy->HP_NOW(), 2);
}

}  // namespace
