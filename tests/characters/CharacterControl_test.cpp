/*
 * Steps characters through a small tile room and checks jumping, wall sliding, health, death,
 * knock-back and blood spray. A test builds the room, places a character and usually lets some
 * frames pass, so that contacts are known before it acts. Players are driven through the shared
 * input object, the NPC by its own Jump flag, and some tests write the control's fields directly.
 * Expected speeds are those read after a step, so they often include that frame's gravity of 50 /
 * 60, about 0.83.
 */
#include <cmath>

#include "characters/LevelFixture.hpp"
#include "run/GameManager.hpp"

using namespace chartest;

namespace {

// Must match the time one world step advances, since the expected speeds and distances are
// computed from it.
constexpr float kDt = 1.f / 60;

struct CharacterTest : LevelFixture {
    // A floor with its top at y = 0 and walls with faces at x = -4 and x = 4.
    void room() {
        // Cell ranges are inclusive and a cell spans one unit up and right from its index: row -1
        // ends at y = 0, column -5 ends at x = -4, and column 4 begins at x = 4.
        fill(solid, -10, -3, 10, -1);
        fill(solid, -10, 0, -5, 30);
        fill(solid, 4, 0, 9, 30);
    }
    // Stands a player on the floor and lets it settle.
    CharacterControl* standingPlayer(float x = 0) {
        room();
        // The box is 1 high and centred, so at 0.6 its bottom starts 0.1 above the floor; the five
        // frames cover that drop.
        CharacterControl* cc = makeCharacter({x, 0.6f});
        frames(5);
        EXPECT_TRUE(cc->controller->collisions.below);
        return cc;
    }
};

// The three values fit together: under gravity 50 a launch at 20 rises 20 * 20 / 100 = 4 units,
// and one at 10 rises 1 unit.
TEST_F(CharacterTest, JumpPhysicsFromTheDefaults) {
    CharacterControl* cc = standingPlayer();
    EXPECT_FLOAT_EQ(cc->gravity, -50);
    EXPECT_FLOAT_EQ(cc->maxJumpVelocity, 20);
    EXPECT_FLOAT_EQ(cc->minJumpVelocity, 10);
}

TEST_F(CharacterTest, PlayerJumpIsFullSpeedForOneFrameThenCapped) {
    CharacterControl* cc = standingPlayer();
    const float y0 = bottom(&cc->gameObject());
    input().Jump = true;
    world.step();
    EXPECT_FALSE(input().Jump) << "the character consumed the press";
    // Gravity acts in the launch frame too: the speed reads 19.17 and the first rise is 19.17 /
    // 60, about 0.32.
    EXPECT_NEAR(cc->velocity.y, 20 - 50 * kDt, 1e-4);
    EXPECT_NEAR(bottom(&cc->gameObject()) - y0, (20 - 50 * kDt) * kDt, 1e-4);
    // The button is still down, but the input components report a press only once.
    world.step();
    EXPECT_NEAR(cc->velocity.y, 10 - 50 * kDt, 1e-4);

    // After the cap the frames move at 9.17, 8.33 and so on down to 0.83, which adds about 0.92.
    // With the first frame's 0.32 the top is near 1.24, inside the limits below.
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        world.step();
        top = std::max(top, bottom(&cc->gameObject()) - y0);
    }
    // About minJumpHeight plus the first frame's rise, far short of the full 4.
    EXPECT_GT(top, 1.2f);
    EXPECT_LT(top, 1.45f);
    EXPECT_TRUE(cc->controller->collisions.below);
}

TEST_F(CharacterTest, LandingZeroesVerticalSpeedSoGroundedNextFrame) {
    room();
    CharacterControl* cc = makeCharacter({0, 3});
    frames(2);
    EXPECT_TRUE(cc->OnAir);
    // The counter ends the loop after two seconds if the floor is never met, so the test fails
    // instead of hanging.
    int n = 0;
    while (!cc->controller->collisions.below && n++ < 120) world.step();
    ASSERT_TRUE(cc->controller->collisions.below);
    EXPECT_EQ(cc->velocity.y, 0.f);
    EXPECT_FALSE(cc->OnGround) << "still describes the frame before";
    world.step();
    EXPECT_TRUE(cc->OnGround);
    EXPECT_FALSE(cc->OnAir);
}

TEST_F(CharacterTest, EnemyKeepingItsJumpFlagRisesAtFullSpeed) {
    room();
    CharacterControl* cc = makeCharacter({0, 0.6f}, CharacterControl::NPC);
    frames(5);
    const float y0 = bottom(&cc->gameObject());
    // Written on the character itself, not on the shared input, and nothing resets it until the
    // test does.
    cc->Jump = true;
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        world.step();
        top = std::max(top, bottom(&cc->gameObject()) - y0);
        if (i == 2) cc->Jump = false;  // let go after the launch: the cap stops the rise at once
    }
    EXPECT_GT(top, 1.2f);
    cc->Jump = true;
    top = 0;
    float start = bottom(&cc->gameObject());
    for (int i = 0; i < 60; ++i) {
        world.step();
        top = std::max(top, bottom(&cc->gameObject()) - start);
    }
    // Summed frame by frame the rise is (19.17 + 18.33 + ... + 0.83) / 60, about 3.83, so the
    // tolerance has to cover a gap of 0.17 from the ideal 4.
    EXPECT_NEAR(top, 4.f, 0.35f) << "a held flag gives the full jump height";
}

TEST_F(CharacterTest, HoldingLeftAndRightStandsStillFacingLeft) {
    CharacterControl* cc = standingPlayer();
    const float x0 = cc->transform().position().x;
    input().MoveLeft = true;
    input().MoveRight = true;
    frames(30);
    // Opposite keys cancel for movement but not for facing, which ends up left.
    EXPECT_EQ(cc->dir, 0.f);
    EXPECT_EQ(cc->mFiredir, -1.f);
    EXPECT_EQ(cc->directionalInput, bc::Vec2(0, 0));
    EXPECT_NEAR(cc->transform().position().x, x0, 1e-5);
}

TEST_F(CharacterTest, RunningReachesMoveSpeedAndKeepsFacing) {
    CharacterControl* cc = standingPlayer();
    input().MoveRight = true;
    // The speed needs time to build up, and later to die away; 40 frames bring it within 0.05 of
    // its goal.
    frames(40);
    EXPECT_NEAR(cc->velocity.x, 6, 0.05);
    EXPECT_EQ(cc->mFiredir, 1.f);
    input().MoveRight = false;
    frames(40);
    EXPECT_NEAR(cc->velocity.x, 0, 0.05);
    EXPECT_EQ(cc->dir, 0.f);
    EXPECT_EQ(cc->mFiredir, 1.f);
}

// Falls beside the right wall while pushing into it until it slides.
struct WallTest : CharacterTest {
    CharacterControl* cc = nullptr;
    void SetUp() override {
        CharacterTest::SetUp();
        room();
        // With a half width of 0.375 the box starts 0.125 short of the wall at x = 4. The height
        // leaves room to slide through every test without reaching the floor.
        cc = makeCharacter({3.5f, 20});
        input().MoveRight = true;
        frames(60);
        // The tests built on this fixture assume a slide in progress, so they don't run without
        // one.
        ASSERT_TRUE(cc->wallSliding);
    }
};

TEST_F(WallTest, SlideIsCappedAtWallSlideSpeedMax) {
    float lowest = 0;
    for (int i = 0; i < 30; ++i) {
        world.step();
        lowest = std::min(lowest, cc->velocity.y);
        EXPECT_TRUE(cc->wallSliding);
    }
    EXPECT_GE(lowest, -3.f - 50 * kDt) << "gravity of one frame at most on top of the cap";
    // The move of each frame uses the capped speed.
    const float y0 = cc->transform().position().y;
    world.step();
    // 3 units per second over one frame is 0.05 units.
    EXPECT_NEAR(y0 - cc->transform().position().y, 3 * kDt, 1e-4);
    EXPECT_EQ(cc->wallDirX, 1);
}

TEST_F(WallTest, PushingAwayStaysStuckForTheStickTime) {
    input().MoveRight = false;
    input().MoveLeft = true;
    const float x0 = cc->transform().position().x;
    int stuck = 0;
    // The limit of 40 lets a character that never comes loose fail the upper bound below instead
    // of looping for ever.
    while (stuck < 40) {
        world.step();
        if (cc->transform().position().x < x0 - 1e-4f) break;
        ++stuck;
    }
    // 0.25 s at 60 frames per second, give or take the frame the countdown crosses zero.
    EXPECT_GE(stuck, 14);
    EXPECT_LE(stuck, 16);
    frames(10);
    EXPECT_LT(cc->transform().position().x, x0 - 0.1f) << "released";
}

TEST_F(WallTest, NotPushingKeepsTheStickTimerFull) {
    input().MoveRight = false;
    frames(30);
    EXPECT_TRUE(cc->wallSliding);
    // Thirty frames are 0.5 s, twice the stick time, so the timer must have been refilled and not
    // merely have been running down slowly.
    EXPECT_FLOAT_EQ(cc->timeToWallUnstick, 0.25f);
}

struct WallJumpCase {
    int wallDirX;
    float inputX;
    bc::Vec2 expected;  // velocity after the press
};
struct WallJumpTest : CharacterTest, ::testing::WithParamInterface<WallJumpCase> {};

// Input toward the wall picks the climb vector, no input the off vector, input away the leap. The
// X part is multiplied by -wallDirX: a climb from a right-hand wall (1) gives -7.5.
TEST_P(WallJumpTest, PicksTheVectorByInputAgainstTheWall) {
    const WallJumpCase p = GetParam();
    room();
    CharacterControl* cc = makeCharacter({0, 10});
    world.step();
    // The slide state is written by hand and the jump called directly, with no step between that
    // would work it out afresh.
    cc->wallSliding = true;
    cc->wallDirX = p.wallDirX;
    cc->directionalInput = {p.inputX, 0};
    // A falling speed to start from shows that the jump replaces the velocity and doesn't add to
    // it: 16 is expected, not 13.
    cc->velocity = {0, -3, 0};
    cc->OnJumpInputDown();
    EXPECT_FLOAT_EQ(cc->velocity.x, p.expected.x);
    EXPECT_FLOAT_EQ(cc->velocity.y, p.expected.y);
}

// Climb (7.5, 16), off (8.5, 7), leap (18, 17), pushed away from the wall.
INSTANTIATE_TEST_SUITE_P(Vectors, WallJumpTest,
                         ::testing::Values(WallJumpCase{1, 1, {-7.5f, 16}}, WallJumpCase{-1, -1, {7.5f, 16}},
                                           WallJumpCase{1, 0, {-8.5f, 7}}, WallJumpCase{-1, 0, {8.5f, 7}},
                                           WallJumpCase{1, -1, {-18, 17}}, WallJumpCase{-1, 1, {18, 17}}));

TEST_F(WallTest, WallJumpLeavesTheWall) {
    // MoveRight is still held from SetUp, toward the wall, which is why the climb vector applies.
    input().Jump = true;
    world.step();
    EXPECT_LT(cc->velocity.x, 0);
    EXPECT_GT(cc->velocity.y, 10) << "the climb vector's rise, not capped on its own frame";
    frames(8);
    EXPECT_LT(cc->transform().position().x, 3.3f);
}

TEST_F(CharacterTest, JumpPressInTheAirChangesNothingThatFrame) {
    room();
    CharacterControl* cc = makeCharacter({0, 10});
    frames(3);
    // Above the cap of 10 on purpose. The press gives no new launch but holds the cap off for its
    // own frame: 14.17 after the first step, 9.17 after the second.
    cc->velocity.y = 15;
    input().Jump = true;
    world.step();
    EXPECT_NEAR(cc->velocity.y, 15 - 50 * kDt, 1e-4) << "no cap on the press frame";
    world.step();
    EXPECT_NEAR(cc->velocity.y, 10 - 50 * kDt, 1e-4);
}

struct HpCase {
    int from, to;
    int attackCalls;
};
struct HpTest : CharacterTest, ::testing::WithParamInterface<HpCase> {};

TEST_P(HpTest, LoweringFiresTheHitReactionOnce) {
    const HpCase p = GetParam();
    room();
    // Lowering a boss's health raises a flag on the game manager, so one has to exist before the
    // change.
    auto* gm = world.createObject("GameManager")->addComponent<GameManager>();
    gm->BossHPUIAppear = false;
    CharacterControl* cc = makeCharacter({0, 1}, CharacterControl::ENEMY);
    cc->Boss = true;
    cc->_hp_now = p.from;
    int calls = 0;
    cc->BeAttackActionCall = [&] {
        ++calls;
        // The callback sees the old health, so code run from it can't read the new value yet.
        EXPECT_EQ(cc->HP_NOW(), p.from) << "fired before the value is stored";
    };
    // An equal or higher value is just stored. A drop counts as one hit whatever its size: 3 to -4
    // calls back once.
    cc->HP_NOW(p.to);
    EXPECT_EQ(calls, p.attackCalls);
    EXPECT_EQ(gm->BossHPUIAppear, p.attackCalls > 0);
    EXPECT_EQ(cc->HP_NOW(), p.to) << "never clamped";
}

INSTANTIATE_TEST_SUITE_P(Sets, HpTest,
                         ::testing::Values(HpCase{3, 3, 0}, HpCase{3, 5, 0}, HpCase{3, 2, 1},
                                           HpCase{3, -4, 1}, HpCase{1, 0, 1}));

TEST_F(CharacterTest, EnemyAtZeroFiresDeathOnceAndIsDestroyed) {
    room();
    CharacterControl* cc = makeCharacter({0, 1}, CharacterControl::ENEMY);
    world.step();
    int deaths = 0;
    cc->DeadActionCall = [&] { ++deaths; };
    // A checked reference, because the plain pointer would dangle once the enemy is destroyed in
    // the step below.
    bc::Ref<bc::GameObject> obj(&cc->gameObject());
    cc->HP_NOW(0);
    EXPECT_EQ(deaths, 0) << "death waits for the character's next frame";
    world.step();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(obj);
}

struct DeathCase {
    CharacterControl::_kind kind;
    bool boss;
};
struct KeptAtDeathTest : CharacterTest, ::testing::WithParamInterface<DeathCase> {};

TEST_P(KeptAtDeathTest, PlayerAndBossAreDeactivatedAndFireOnce) {
    room();
    CharacterControl* cc = makeCharacter({0, 1}, GetParam().kind);
    cc->Boss = GetParam().boss;
    world.step();
    int deaths = 0;
    cc->DeadActionCall = [&] { ++deaths; };
    // Below zero on purpose: death must not depend on hitting exactly 0.
    cc->HP_NOW(-2);
    frames(3);
    bc::GameObject& o = cc->gameObject();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(deaths, 1);
    // Health is still -2 here, so the character is dead again at once, yet the callback must not
    // repeat.
    o.setActive(true);  // revived by a test: the action stays spent
    frames(2);
    EXPECT_EQ(deaths, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeptAtDeathTest,
                         ::testing::Values(DeathCase{CharacterControl::PLAYER, false},
                                           DeathCase{CharacterControl::ENEMY, true}));

TEST_F(CharacterTest, KnockBackReplacesVelocityAwayFromTheBomb) {
    room();
    CharacterControl* cc = makeCharacter({2, 5});
    cc->velocity = {4, -7, 3};
    // The offset (3, 4) has length 5, and its unit vector times 10 gives (6, 8). The old velocity,
    // Z included, is dropped.
    cc->SetBeenBoomDir({-1, 1}, 10);  // from (-1, 1) to (2, 5): (0.6, 0.8)
    EXPECT_NEAR(cc->velocity.x, 6, 1e-4);
    EXPECT_NEAR(cc->velocity.y, 8, 1e-4);
    EXPECT_EQ(cc->velocity.z, 0);
    // A bomb exactly at the character gives no direction; the result must be a standstill, not a
    // division by zero length.
    cc->SetBeenBoomDir({2, 5}, 10);
    EXPECT_EQ(cc->velocity, bc::Vec3(0, 0, 0));
}

struct BloodCase {
    float angle;
    int lo, hi;  // the spray's X angle lies in [lo, hi]
};
struct BloodTest : CharacterTest, ::testing::WithParamInterface<BloodCase> {};

TEST_P(BloodTest, SprayAngleFoldsTheLowerQuadrants) {
    const BloodCase p = GetParam();
    room();
    bc::GameObject* gmObj = world.createObject("GameManager");
    auto* gm = gmObj->addComponent<GameManager>();
    // Each spray also adds to both glitch effects, so they are connected before the first call.
    gm->digitalGlitch = gmObj->addComponent<bc::DigitalGlitch>();
    gm->analogGlitch = gmObj->addComponent<bc::AnalogGlitch>();
    CharacterControl* cc = makeCharacter({2, 5});
    bc::GameObject* blood = world.createObject("Blood");
    blood->transform().setEulerAngles({0, 40, 0});
    cc->DeadBloodParticle = blood->addComponent<bc::ParticleSystem>();
    // The angle is drawn at random for the lower quadrants, so one call would prove little about
    // the range.
    for (int i = 0; i < 20; ++i) {
        const size_t before = world.objects().size();
        cc->PlayBloodP(p.angle);
        ASSERT_EQ(world.objects().size(), before + 1);
        const bc::GameObject& spray = *world.objects().back();
        EXPECT_NEAR(spray.transform().position().x, 2, 1e-5);
        // The copy turns by Euler(a, 40, 40) for one whole angle a in the expected range.
        const bc::Quat q = spray.transform().rotation();
        // The drawn angle isn't exposed, so each whole degree in the range is tried until one
        // reproduces the copy's rotation.
        bool matched = false;
        for (int a = p.lo; a <= p.hi && !matched; ++a)
            matched = bc::Quat::angle(q, bc::Quat::euler(float(a), 40, 40)) < 0.05f;
        EXPECT_TRUE(matched) << "angle " << p.angle;
    }
    // No step runs between the calls, so the additions of 0.4 pile up to 8 without fading.
    EXPECT_NEAR(gm->digitalGlitch->intensity, 20 * 0.4f, 1e-3);
    EXPECT_NEAR(gm->analogGlitch->scanLineJitter, 20 * 0.4f, 1e-3);
    EXPECT_NEAR(gm->analogGlitch->colorDrift, 20 * 0.4f, 1e-3);
}

// The cases show the borders: 180 and the smaller angles pass unchanged, 200 is redrawn from 130
// to 179, and 270 already falls in the group drawn from 0 to 59.
INSTANTIATE_TEST_SUITE_P(Angles, BloodTest,
                         ::testing::Values(BloodCase{200, 130, 179}, BloodCase{300, 0, 59},
                                           BloodCase{270, 0, 59}, BloodCase{180, 180, 180},
                                           BloodCase{90, 90, 90}, BloodCase{10, 10, 10}));

}  // namespace
