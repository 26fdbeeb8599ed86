/*
 * Builds a Boss02 in the fixture's room, steps the world frame by frame and checks its strips,
 * teleports, strikes and death. The boss carries the rays and the attack flag, while a separate
 * Boss2_Action object, reached through action(), shows the progress of a teleport. The tests
 * therefore poll both after each step. Rays and the action object are read only after a few frames
 * have run. OneStrip narrows the setup to one ray with the action object switched off, so that
 * single strikes can be counted.
 */
#include "bosses/Boss02.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "bosses/BossFixture.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bosses/Boss2_Action.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace bosstest;

namespace {

const bc::Color kNormal{0.4f, 0.9f, 1, 1};
const bc::Color kAttack{1, 0.3f, 0.3f, 1};

struct LightningBoss : BossFixture {
    LVLManager* r = nullptr;

    // Looks the template up before building it, so repeated calls share one library entry instead
    // of adding the same name again.
    static const bc::GameObject* burst() {
        if (const bc::GameObject* t = bc::TemplateLibrary::get().find("TestTeleportBurst", nullptr)) return t;
        auto root = std::make_unique<bc::GameObject>("TestTeleportBurst");
        root->addComponent<bc::ParticleSystem>();
        return bc::TemplateLibrary::get().add("TestTeleportBurst", std::move(root));
    }

    // bossObject hands back an inactive object, so every tuning value is in place before
    // setActive(true). The room is made on the first call and reused, which lets one test build
    // several bosses in turn.
    Boss02* boss(bc::Vec2 at) {
        if (!r) r = room();
        bc::GameObject* o = bossObject("LightningBoss", at);
        o->addComponent<bc::SpriteRenderer>();
        auto* b = o->addComponent<Boss02>();
        b->normal_Color = kNormal;
        b->attack_Color = kAttack;
        b->rayNum = 6;
        b->posNum = {10, 15};
        b->PosChangeTime = {0.05f, 0.1f};
        b->RayChangeTime = {0.4f, 0.8f};
        b->RayAttackTime = {0.2f, 0.4f};
        // The fixture's rock lies on this layer, so the strips can end on the room's walls, floor
        // and ceiling.
        b->rayHitLayerMask = bc::LayerMask::of(kGround);
        b->offsetR = 1;
        b->boom = bc::TemplateLibrary::get().find("Boss02Bomb");
        b->boomAreaColor = {1, 0.2f, 0.2f, 0.6f};
        b->particle = const_cast<bc::GameObject*>(burst());
        o->setActive(true);
        b->lvlmanager = r;
        return b;
    }
};

TEST_F(LightningBoss, ItsStripsRunFromItsBodyToTheWalls) {
    Boss02* b = boss({0, 5});
    frames(2);
    ASSERT_EQ(b->_Rays.size(), 6u);
    for (const _ray& ray : b->_Rays) {
        ASSERT_TRUE(ray.lr);
        const int n = ray.lr->positionCount();
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 15);
        const bc::Vec3 first = ray.lr->getPosition(0), last = ray.lr->getPosition(n - 1);
        // The body's centre is at y 5 and offsetR is 1, so the first point must be one unit from
        // (0, 5).
        EXPECT_NEAR(std::hypot(first.x, first.y - 5), 1, 1e-4);  // on the body's edge
        // The end lies on a wall of the room.
        const bool onWall = std::fabs(last.x + 7) < 1e-3 || std::fabs(last.x - 7) < 1e-3 ||
                            std::fabs(last.y) < 1e-3 || std::fabs(last.y - 10) < 1e-3;
        EXPECT_TRUE(onWall) << last.x << ", " << last.y;
    }
    EXPECT_TRUE(b->action());
    EXPECT_EQ(b->action()->gameObject().name(), "Boss02Action");
}

TEST_F(LightningBoss, ItTeleportsInsideItsRoomAndThenAttacksThePlayer) {
    Boss02* b = boss({0, 5});
    Boss2_Action* a = nullptr;
    bool hidden = false, moved = false, attacked = false, struck = false;
    // At most 3600 steps, a minute of play; it stops early once a finished jump and a blast have
    // both been seen.
    for (int i = 0; i < 60 * 60 && !(moved && struck); ++i) {
        frames(1);
        a = b->action().get();
        hidden = hidden || !b->gameObject().activeSelf();
        if (a && a->NOMove && !moved) {
            moved = true;
            const bc::Vec3 p = b->transform().position();
            // The trigger is centred on (0, 5) with size 12 by 8, so the landing point must lie in
            // x -6..6 and y 1..9, one unit inside the rock.
            const BossRoom room = b->room();
            EXPECT_GE(p.x, room.X_MIN);
            EXPECT_LE(p.x, room.X_MAX);
            EXPECT_GE(p.y, room.Y_MIN);
            EXPECT_LE(p.y, room.Y_MAX);
            EXPECT_EQ(p.z, 0);
            EXPECT_TRUE(b->gameObject().activeSelf());
            EXPECT_TRUE(a->particleSYS);
        }
        if (b->attack_01 && b->gameObject().activeSelf()) {
            attacked = true;
            // One more step with the flag set, so the boss has had an update in which to take the
            // attack colour.
            frames(1);
            EXPECT_EQ(b->bossSpriteRenderer->color, kAttack);
        }
        for (Boom_Normal* m : world.findAll<Boom_Normal>()) {
            EXPECT_EQ(m->fireCharacter.get(), b->control.get());
            EXPECT_FALSE(m->SP->activeSelf());
            struck = true;
        }
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(struck);
}

TEST_F(LightningBoss, NoAttackBeforeTheFirstTeleport) {
    // The first decision is a teleport on some seeds and an attack on others: both are tried.
    int attackFirst = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        bc::Random::seed(seed);
        Boss02* b = boss({0, 5});
        int i = 0;
        for (; i < 60 * 60; ++i) {
            frames(1);
            Boss2_Action* a = b->action().get();
            if (a && (a->move || a->NOMove)) break;
            ASSERT_FALSE(b->attack_01);
        }
        // Reaching frame 301 or later without a teleport is taken to mean that the seed chose an
        // attack first. During that wait attack_01 had to stay false.
        attackFirst += i > 60 * 5;
        // The action object is a separate object reached through the boss, so it goes first.
        // Leftover blasts go too, or they would carry over into the next seed.
        if (Boss2_Action* a = b->action().get()) world.destroy(&a->gameObject());
        world.destroy(&b->gameObject());
        for (Boom_Normal* m : world.findAll<Boom_Normal>()) world.destroy(&m->gameObject());
        frames(1);
    }
    EXPECT_GE(attackFirst, 1);
}

// One strip in attack, its decisions switched off: each strike re-aims the strip at the hero, and
// the next strike lands where that line ends, so a hero who has moved on since is not caught.
struct OneStrip : LightningBoss {
    Boss02* b = nullptr;
    _ray* ray = nullptr;
    int strikes = 0, blasts = 0;

    void SetUp() override {
        LightningBoss::SetUp();
        b = boss({0, 7});
        // Changed after activation but before the first step; the two steps below then lay out a
        // single ray.
        b->rayNum = 1;
        // Equal bounds fix the interval at half a second, well within the 60 frames nextStrike
        // waits.
        b->RayAttackTime = {0.5f, 0.5f};
        frames(2);
        b->action()->gameObject().setActive(false);
        // Points into _Rays, so it is valid only while that vector keeps its elements in place.
        ray = &b->_Rays.at(0);
        b->attack_01 = true;
    }
    // Steps to the strip's next strike; the blast it made, if any.
    Boom_Normal* nextStrike() {
        // Blasts already seen are renamed: a new one may reuse a gone one's address.
        for (Boom_Normal* m : world.findAll<Boom_Normal>()) m->gameObject().setName("Seen");
        for (int i = 0; i < 60; ++i) {
            frames(1);
            // A timer reading exactly 0 after a step marks a strike. Strikes without a blast count
            // as well and return null.
            if (ray->_rayAttackTime != 0) continue;
            ++strikes;
            for (Boom_Normal* m : world.findAll<Boom_Normal>())
                if (m->gameObject().name() != "Seen") return ++blasts, m;
            return nullptr;
        }
        ADD_FAILURE() << "no strike within a second";
        return nullptr;
    }
    float aimAtPlayer() const {
        const bc::Vec3 p = player->transform().position(), o = b->transform().position();
        return bc::angleFromVector({p.x - o.x, p.y - o.y});
    }
};

TEST_F(OneStrip, EachStrikeLandsWhereTheStripPointedAtTheHeroOneStrikeBefore) {
    for (const bool dodges : {true, false}) {
        SCOPED_TRACE(dodges ? "the hero moves on" : "the hero stands still");
        int hits = 0, caught = 0;
        for (int k = 0; k < 30; ++k) {
            // The boss hangs at (0, 7) and the hero stands on the floor at x -4 or 4, so a line
            // aimed at the feet meets the floor right there.
            const float spot = k % 2 ? 4.f : -4.f;
            putPlayer({spot, 0});
            b->attack_01 = true;
            // This strike lands wherever the strip pointed before; it only aims.
            if (Boom_Normal* m = nextStrike()) world.destroy(&m->gameObject());
            ASSERT_NEAR(ray->dirAngle, aimAtPlayer(), 1e-3) << "strike " << k;
            if (dodges) putPlayer({-spot, 0});  // the other side of the room, out of reach
            Boom_Normal* m = nextStrike();
            b->attack_01 = false;  // no more strikes while this one's fuse burns
            if (m) {
                const bc::Vec3 at = m->transform().position();
                EXPECT_NEAR(at.x, spot, 0.05f) << "strike " << k;  // the floor at the aimed feet
                EXPECT_NEAR(at.y, 0, 0.05f);
                // Only a hero who stayed put should be hurt, so caught remains 0 in the dodging
                // pass.
                caught += !dodges;
            }
            // Read before the wait, so the loss measured is this blast's alone.
            const int hp = player->HP_NOW();
            seconds(1.6f);
            hits += hp - player->HP_NOW();
        }
        // Each blast that catches the hero must cost exactly one hit point, and a dodged one
        // nothing.
        EXPECT_EQ(hits, caught);
        if (!dodges) EXPECT_GT(caught, 3);
    }
    // About two strikes in five explode, not every one.
    EXPECT_GT(blasts, strikes / 5);
    // Two passes of 30 rounds with two strikes each give 120 strikes, so between 25 and 71 blasts
    // pass.
    EXPECT_LT(blasts, strikes * 3 / 5);
}

TEST_F(LightningBoss, ItsDecisionsEndWithItsDeath) {
    Boss02* b = boss({0, 5});
    frames(2);
    Boss2_Action* a = b->action().get();
    // Killed in the middle of a teleport, while hidden.
    for (int i = 0; i < 60 * 60 && b->gameObject().activeSelf(); ++i) frames(1);
    ASSERT_FALSE(b->gameObject().activeSelf());
    // Written straight to the field, not through HP_NOW(0), while the boss is still hidden.
    b->control->_hp_now = 0;
    const bc::Vec3 at = b->transform().position();
    for (int i = 0; i < 60 * 30; ++i) {
        frames(1);
        ASSERT_FALSE(b->gameObject().activeSelf()) << "frame " << i;
    }
    const bc::Vec3 now = b->transform().position();
    EXPECT_EQ(now.x, at.x);  // the jump under way is not finished
    EXPECT_EQ(now.y, at.y);
    const bc::Vec3 burstAt = a->particleSYS ? a->particleSYS->transform().position() : bc::Vec3{};
    frames(60 * 20);
    if (a->particleSYS) {
        EXPECT_EQ(a->particleSYS->transform().position().x, burstAt.x);
    }
    EXPECT_FALSE(a->NOMove);
}

TEST_F(LightningBoss, ItsDeathEndsTheRunAsAVictory) {
    Boss02* b = boss({0, 5});
    // The helper first asserts that gm->Boss is this character, so the boss gets a few steps
    // beforehand.
    frames(3);
    killAndExpectVictory(b->control.get());
}

}  // namespace
