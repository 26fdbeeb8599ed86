/*
 * Runs the lightning boss in the test room and checks its rays, teleports, strikes and death.
 * Boss02 sits on the boss's object, while a Boss2_Action on an object of its own, reached through
 * action(), carries the decisions and so can go on while the boss is hidden. The tests step frames
 * and follow the stages through activeSelf(), the action's move and NOMove, and attack_01. A
 * teleport comes before the first attack, so the loops wait for events and not for fixed times.
 */
#include "bosses/Boss02.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "BossFixture.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bosses/Boss2_Action.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace bosstest;

namespace {

// The two colours differ clearly, so a test can tell from the sprite alone whether the boss is
// attacking.
const bc::Color kNormal{0.4f, 0.9f, 1, 1};
const bc::Color kAttack{1, 0.3f, 0.3f, 1};

struct LightningBoss : BossFixture {
    LVLManager* r = nullptr;

    static const bc::GameObject* burst() {
        // The template library is shared between tests, so the burst is built and added once and
        // found again afterwards. The library takes over ownership, and callers get only a
        // pointer.
        if (const bc::GameObject* t = bc::TemplateLibrary::get().find("TestTeleportBurst", nullptr)) return t;
        auto root = std::make_unique<bc::GameObject>("TestTeleportBurst");
        root->addComponent<bc::ParticleSystem>();
        return bc::TemplateLibrary::get().add("TestTeleportBurst", std::move(root));
    }

    Boss02* boss(bc::Vec2 at) {
        if (!r) r = room();
        bc::GameObject* o = bossObject("LightningBoss", at);
        o->addComponent<bc::SpriteRenderer>();
        auto* b = o->addComponent<Boss02>();
        b->normal_Color = kNormal;
        b->attack_Color = kAttack;
        b->rayNum = 6;
        // The range for the number of points on a ray; the strip test checks each ray against 10
        // and 15.
        b->posNum = {10, 15};
        b->PosChangeTime = {0.05f, 0.1f};
        b->RayChangeTime = {0.4f, 0.8f};
        b->RayAttackTime = {0.2f, 0.4f};
        b->rayHitLayerMask = bc::LayerMask::of(kGround);
        b->offsetR = 1;
        b->boom = bc::TemplateLibrary::get().find("Boss02Bomb");
        b->boomAreaColor = {1, 0.2f, 0.2f, 0.6f};
        // The library hands out const templates while this field takes a plain pointer, hence the
        // cast.
        b->particle = const_cast<bc::GameObject*>(burst());
        // Activation comes after the settings, so the boss wakes with its ray counts, times and
        // templates already filled in.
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
        // A ray starts offsetR = 1 away from the boss's centre at (0, 5). A start at (0.6, 5.8),
        // for example, gives hypot(0.6, 0.8) = 1.
        EXPECT_NEAR(std::hypot(first.x, first.y - 5), 1, 1e-4);  // on the body's edge
        // The end lies on a wall of the room.
        const bool onWall = std::fabs(last.x + 7) < 1e-3 || std::fabs(last.x - 7) < 1e-3 ||
                            std::fabs(last.y) < 1e-3 || std::fabs(last.y - 10) < 1e-3;
        // One matching coordinate is enough, as the walls lie at x = -7 and 7 and y = 0 and 10.
        EXPECT_TRUE(onWall) << last.x << ", " << last.y;
    }
    EXPECT_TRUE(b->action());
    EXPECT_EQ(b->action()->gameObject().name(), "Boss02Action");
}

TEST_F(LightningBoss, ItTeleportsInsideItsRoomAndThenAttacksThePlayer) {
    Boss02* b = boss({0, 5});
    Boss2_Action* a = nullptr;
    bool hidden = false, moved = false, attacked = false, struck = false;
    // Ends as soon as both a landing and a strike have been seen, or after a minute of game time,
    // when the checks after the loop tell which stage did not come.
    for (int i = 0; i < 60 * 60 && !(moved && struck); ++i) {
        frames(1);
        // Read again in each frame and tested for null before use, because the action may not be
        // there yet.
        a = b->action().get();
        hidden = hidden || !b->gameObject().activeSelf();
        // NOMove marks the end of a jump. The moved flag limits these checks to the first landing,
        // where the boss must be visible again and inside its room.
        if (a && a->NOMove && !moved) {
            moved = true;
            const bc::Vec3 p = b->transform().position();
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
            // The colour follows attack_01 with a delay, so one more frame passes before it is
            // compared.
            frames(1);
            EXPECT_EQ(b->bossSpriteRenderer->color, kAttack);
        }
        for (Boom_Normal* m : world.findAll<Boom_Normal>()) {
            // A strike is a bomb that belongs to the boss and whose SP object is switched off,
            // unlike a thrown one.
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
    Boss02* b = boss({0, 5});
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        Boss2_Action* a = b->action().get();
        // The first sign of a teleport ends the test; attack_01 has to stay false in each frame
        // before that.
        if (a && (a->move || a->NOMove)) break;
        EXPECT_FALSE(b->attack_01);
    }
}

TEST_F(LightningBoss, ItsDecisionsEndWithItsDeath) {
    Boss02* b = boss({0, 5});
    frames(2);
    Boss2_Action* a = b->action().get();
    // Killed in the middle of a teleport, while hidden.
    for (int i = 0; i < 60 * 60 && b->gameObject().activeSelf(); ++i) frames(1);
    // Makes sure the wait above ended because the boss was hidden and not because its minute ran
    // out.
    ASSERT_FALSE(b->gameObject().activeSelf());
    // The health goes to zero in the middle of the jump. From here on the boss must neither
    // reappear nor change its position.
    b->control->_hp_now = 0;
    const bc::Vec3 at = b->transform().position();
    for (int i = 0; i < 60 * 30; ++i) {
        frames(1);
        ASSERT_FALSE(b->gameObject().activeSelf()) << "frame " << i;
    }
    const bc::Vec3 now = b->transform().position();
    EXPECT_EQ(now.x, at.x);  // the jump under way is not finished
    EXPECT_EQ(now.y, at.y);
    // The burst may not exist yet at this point. The zero vector then only fills the variable, and
    // the comparison below is skipped.
    const bc::Vec3 burstAt = a->particleSYS ? a->particleSYS->transform().position() : bc::Vec3{};
    // Another 20 s, long enough for several more teleports if the decisions were still running; a
    // moved burst or a set NOMove would give them away.
    frames(60 * 20);
    if (a->particleSYS) {
        EXPECT_EQ(a->particleSYS->transform().position().x, burstAt.x);
    }
    EXPECT_FALSE(a->NOMove);
}

TEST_F(LightningBoss, ItsDeathEndsTheRunAsAVictory) {
    Boss02* b = boss({0, 5});
    // A few frames let the boss set up its action and rays before it is killed.
    frames(3);
    killAndExpectVictory(b->control.get());
}

}  // namespace
