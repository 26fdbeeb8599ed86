#include "characters/enemies/Electric_Enemy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/enemies/EnemyFixture.hpp"
#include "bombs/BoomBase.hpp"
#include "characters/enemies/Enemy_G.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

using namespace enemytest;

namespace {

struct Lightning : EnemyFixture {
    // A closed box of rock around the origin: open inside x in [-3, 3], y in [0, 6].
    void box() {
        fill(-4, -1, 3, -1);
        fill(-4, 6, 3, 6);
        fill(-4, 0, -4, 5);
        fill(3, 0, 3, 5);
    }
    static bool onAWall(bc::Vec3 p) {
        const float eps = 1e-3f;
        return std::fabs(p.x + 3) < eps || std::fabs(p.x - 3) < eps || std::fabs(p.y) < eps ||
               std::fabs(p.y - 6) < eps;
    }
};

TEST_F(Lightning, StripsEndOnTheWallsAndHideWhenTheWallIsWithinTheBody) {
    box();
    putPlayer({1.5f, 0});
    // A floating core: its body half a unit from the right wall, so strips that way are hidden.
    bc::GameObject* o = spawn("Enemy_Lightning", {2.5f, 3});
    o->getComponent<CharacterControl>()->RunEnable = false;
    auto* e = o->getComponent<Electric_Enemy>();
    const int hp = player->HP_NOW();
    int shown = 0, hidden = 0;
    std::vector<bool> stale;
    for (int f = 0; f < 600; ++f) {
        frames(1);
        ASSERT_EQ(int(e->_Rays.size()), e->rayNum);
        stale.resize(e->_Rays.size());
        for (size_t k = 0; k < e->_Rays.size(); ++k) {
            const _ray& r = e->_Rays[k];
            // After a re-aim the new cast waits for the next re-draw; until then the strip is
            // the old one (or hidden), so the two do not match.
            if (r._rayChangeTime == 0)
                stale[k] = true;
            else if (r._posChangeTime == 0)
                stale[k] = false;
            if (stale[k]) continue;
            const int n = r.lr->positionCount();
            if (r.rayHit.distance < e->offsetR + 0.1f) {
                EXPECT_EQ(n, 0);
                ++hidden;
                continue;
            }
            ASSERT_GE(n, 2);
            ++shown;
            EXPECT_TRUE(onAWall(r.lr->getPosition(n - 1)))
                << r.lr->getPosition(n - 1).x << "," << r.lr->getPosition(n - 1).y;
            const bc::Vec3 first = r.lr->getPosition(0);
            EXPECT_NEAR((first - o->transform().position()).length(), e->offsetR, 1e-3);
        }
    }
    EXPECT_GT(shown, 100);
    EXPECT_GT(hidden, 10);
    // Decoration: the player inside the strips' reach is never hurt.
    EXPECT_EQ(player->HP_NOW(), hp);
}

TEST_F(Lightning, APointRangeBelowTwoStillDrawsAStraightStrip) {
    box();
    bc::GameObject* o = spawn("Enemy_Lightning", {0, 3});
    auto* e = o->getComponent<Electric_Enemy>();
    e->posNum = {0, 1};
    frames(1);
    _ray& r = e->_Rays[0];
    r.dirAngle = 0;
    r.rayHit = physics().raycast({0, 3}, {1, 0}, 1000, e->rayHitLayerMask);
    e->MakePos(o->transform().position(), r, r.rayHit.point);
    ASSERT_EQ(r.lr->positionCount(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(std::isfinite(r.lr->getPosition(k).x));
        EXPECT_TRUE(std::isfinite(r.lr->getPosition(k).y));
    }
    EXPECT_NEAR(r.lr->getPosition(1).x, 3, 1e-3);
}

struct Bomber : Lightning {
    Enemy_G* flyer = nullptr;
    void SetUp() override {
        Lightning::SetUp();
        fill(-20, 12, 20, 12);  // a ceiling, so some strips find a wall
        putPlayer({6, 0});
        flyer = spawn("Enemy_Flyer", {-6, 6})->getComponent<Enemy_G>();
    }
    int bombs() { return int(world.findAll<BoomBase>().size()); }
};

TEST_F(Bomber, FliesToThePlayerAndDropsOneBombThatHangsOverIt) {
    EXPECT_FALSE(flyer->gameObject().getComponent<CharacterControl>()->RunEnable);
    const float reach = flyer->AttackDistance;
    int frame = 0;
    for (; frame < 3000 && !flyer->NowBomb; ++frame) frames(1);
    ASSERT_TRUE(flyer->NowBomb);
    EXPECT_LT((flyer->transform().position() - player->transform().position()).length(), reach);
    EXPECT_GT(frame, 60);  // it had to fly there
    bc::GameObject* bomb = flyer->NowBomb.get();
    auto* b = bomb->getComponent<BoomBase>();
    EXPECT_FLOAT_EQ(b->BoomArea, 3.5f);
    EXPECT_FLOAT_EQ(b->cam_Boom_Fx, 0.1f);
    EXPECT_EQ(b->fireCharacter.get(), flyer->control.get());
    EXPECT_FALSE(bomb->getComponent<bc::CircleCollider2D>()->enabled());
    EXPECT_TRUE(bomb->getComponent<bc::Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(flyer->_attack);

    const bc::Vec3 dropped = bomb->transform().position();
    const bc::Vec3 hover = flyer->transform().position();
    const int hp = player->HP_NOW();
    bc::Ref<bc::GameObject> live = bomb;
    while (live) {
        frames(1);
        EXPECT_LE(bombs(), 1);  // never a second one while the first exists
        if (live) {
            EXPECT_NEAR((bomb->transform().position() - dropped).length(), 0, 1e-4);
        }
        EXPECT_NEAR((flyer->transform().position() - hover).length(), 0, 1e-4);
    }
    // Dropped from beyond its blast: a hero standing still is flung at most, never hurt.
    EXPECT_EQ(player->HP_NOW(), hp);
    frames(2);
    EXPECT_TRUE(flyer->NowBomb || flyer->Move) << "after its bomb it hunts again";
}

TEST_F(Bomber, ItsBombReachesAHeroWhoStepsUnderItNotOneWhoStaysPut) {
    // Its reach lies beyond the blast it drops, with room for the hero's half width.
    EXPECT_GT(flyer->AttackDistance, 3.5f + 0.5f);
    for (int frame = 0; frame < 3000 && !flyer->NowBomb; ++frame) frames(1);
    ASSERT_TRUE(flyer->NowBomb);
    const bc::Vec3 at = flyer->NowBomb->transform().position();
    const int hp = player->HP_NOW();
    // The hero walks in under the hanging bomb and waits there.
    bc::Ref<bc::GameObject> live = flyer->NowBomb.get();
    const float step = 6.f / 60.f;
    while (live) {
        const bc::Vec3 p = player->transform().position();
        if (std::fabs(p.x - at.x) > step) putPlayer({p.x + (at.x > p.x ? step : -step), 0});
        frames(1);
    }
    EXPECT_EQ(player->HP_NOW(), hp - 1);
}

TEST_F(Bomber, FliesByTheFrameNotByTheClock) {
    flyer->MoveVelocity = {1, 0};
    flyer->findToRate = 0;
    frames(1);
    const float x0 = flyer->transform().position().x;
    frames(10);
    const float perFrame = (flyer->transform().position().x - x0) / 10;
    world.time().timeScale = 0.5f;
    const float x1 = flyer->transform().position().x;
    frames(10);
    EXPECT_NEAR((flyer->transform().position().x - x1) / 10, perFrame, 1e-4);
    EXPECT_NEAR(perFrame, flyer->moveSpeedF, 0.02f);
}

TEST_F(Bomber, StripsThatTouchAWallPushItAwayAndMissesDoNot) {
    Enemy_G& g = *flyer;
    frames(1);
    for (_ray& r : g._Rays) r.rayHit = {};
    bc::Vec2 v{0, 0};
    g.correctVelocity(v);
    EXPECT_EQ(v, bc::Vec2(0, 0));
    // One strip just touching a wall to the right, one far: pushed left.
    g._Rays[0].rayHit = physics().raycast({-6, 11.6f}, {0, 1}, 5);
    ASSERT_TRUE(g._Rays[0].rayHit);
    g._Rays[0].rayHit.distance = g.offsetR + 0.15f;
    g._Rays[0].dirAngle = 0;
    g._Rays[1].rayHit = g._Rays[0].rayHit;
    g._Rays[1].rayHit.distance = 5;
    g.correctVelocity(v);
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.y, 0, 1e-6);
}

}  // namespace
