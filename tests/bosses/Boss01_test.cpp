#include "bosses/Boss01.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "bosses/BossFixture.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bosses/BossBase.hpp"
#include "platform/core/TemplateLibrary.hpp"

using namespace bosstest;

namespace {

struct ChainBoss : BossFixture {
    LVLManager* r = nullptr;

    Boss01* boss(bc::Vec2 at, float attackF = 0.f) {
        // The room is built on the first call and shared by later calls in the same test.
        if (!r) r = room();
        bc::GameObject* o = bossObject("ChainBoss", at);
        auto* base = o->addComponent<BossBase>();
        auto* sp = o->addComponent<bc::SpriteRenderer>();
        auto* b = o->addComponent<Boss01>();
        b->sp = sp;
        b->WallLayer = bc::LayerMask::of(kGround);
        b->attackF = attackF;
        b->weapon = bc::TemplateLibrary::get().find("Boss01Bomb");
        b->IDLE.SP = {"idle"};
        b->IDLE.loop = true;
        b->ATTACK.SP = {"attack"};
        b->ATTACK.loop = true;
        // Switched on only after the fields above are set, so the boss starts with its wall mask,
        // weapon and clips in place.
        o->setActive(true);
        base->lvlmanager = r;  // as the room does right after the copy
        return b;
    }
    int bombs() {
        int n = 0;
        // Bombs already marked for destruction are left out, so the count covers live ones only.
        for (Boom_Normal* b : world.findAll<Boom_Normal>()) n += !b->gameObject().destroyPending();
        return n;
    }
};

TEST_F(ChainBoss, TheChainsRunFromWallToWallThroughTheBoss) {
    Boss01* b = boss({-4, 2});
    // The chains and the wall distances exist only after the boss has had a frame to run.
    frames(1);
    EXPECT_FLOAT_EQ(b->x_l, -7);
    EXPECT_FLOAT_EQ(b->x_r, 7);
    EXPECT_FLOAT_EQ(b->y_d, 0);
    EXPECT_FLOAT_EQ(b->y_u, 10);
    ASSERT_TRUE(b->lr_h && b->lr_v);
    EXPECT_EQ(b->lr_h->gameObject().name(), "H_LR");
    // The texture repeats along the chain by length / 0.91: 14 / 0.91 is about 15.38 across the
    // room and 10 / 0.91 about 10.99 from floor to ceiling.
    EXPECT_NEAR(b->lr_h->material().textureScale("_MainTex").x, 14 / 0.91f, 1e-4);
    EXPECT_NEAR(b->lr_v->material().textureScale("_MainTex").x, 10 / 0.91f, 1e-4);
    // The upright chain stands at the boss's own x.
    EXPECT_FLOAT_EQ(b->lr_v->getPosition(0).x, -4);
    EXPECT_FALSE(b->control->RunEnable);
}

TEST_F(ChainBoss, AWallSearchWithNoWallFallsBackToTheRoomBound) {
    fill(7, 0, 9, 9, false);      // no right wall
    fill(-10, 10, 9, 12, false);  // no ceiling
    Boss01* b = boss({-4, 2});
    frames(1);
    EXPECT_FLOAT_EQ(b->x_l, -7);
    // The fallback bound lies one unit inside the place of the missing wall: 6 instead of 7, and 9
    // instead of 10 for the ceiling.
    EXPECT_FLOAT_EQ(b->x_r, 6);  // the room's X_MAX
    EXPECT_FLOAT_EQ(b->y_u, 9);  // its Y_MAX
}

TEST_F(ChainBoss, MovesStayInsideItsRoomAndOutOfItsWalls) {
    // Cells -2 to 1 and 3 to 6 are filled, both ends included. As a cell is one unit wide, the
    // pillar covers x from -2 to 2 and y from 3 to 7, the same box the target check below
    // excludes.
    fill(-2, 3, 1, 6);  // a pillar inside the room
    Boss01* b = boss({-4, 2}, 0.5f);
    const BossRoom room = b->bossBase->room();
    bool moved = false;
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        const bc::Vec3 p = b->transform().position();
        // A nextPos of (0, 0) is read as no target drawn yet and is not checked.
        if (b->nextPos.x != 0 || b->nextPos.y != 0) {
            EXPECT_GE(b->nextPos.x, room.X_MIN);
            EXPECT_LE(b->nextPos.x, room.X_MAX);
            EXPECT_GE(b->nextPos.y, room.Y_MIN);
            EXPECT_LE(b->nextPos.y, room.Y_MAX);
            EXPECT_FALSE(b->nextPos.x > -2 && b->nextPos.x < 2 && b->nextPos.y > 3 && b->nextPos.y < 7);
        }
        moved = moved || std::fabs(p.x + 4) > 1;
        // Stops at the first failed frame, as one bad target would otherwise be reported again for
        // many of the 3600 frames.
        if (HasFailure()) break;
    }
    EXPECT_TRUE(moved);
}

// The pause between moves is the hero's time to throw at a boss that stands still.
TEST_F(ChainBoss, ItStandsTwoAndAHalfSecondsBeforeEachMove) {
    Boss01* b = boss({-4, 2});
    std::vector<float> chosen;  // seconds at which a new target is drawn
    float arrived = 0;          // when the boss last reached its target
    bc::Vec2 target = b->nextPos;
    for (int i = 1; i <= 60 * 12; ++i) {
        frames(1);
        const float t = float(i) / 60.f;
        if (b->nextPos != target) {
            target = b->nextPos;
            if (target != b->transform().position().xy()) {  // not the first frame's own place
                chosen.push_back(t);
                EXPECT_NEAR(t - arrived, 2.5f, 0.05f) << "move " << chosen.size();
            }
        }
        const bc::Vec3 p = b->transform().position();
        const bool there = std::fabs(p.x - target.x) <= 0.01f && std::fabs(p.y - target.y) <= 0.01f;
        if (!there) arrived = t + 1.f / 60.f;
    }
    EXPECT_GE(chosen.size(), 2u);
}

TEST_F(ChainBoss, ARoomThatIsAllWallEndsTheTargetDrawAndTheBossKeepsItsPlace) {
    // The block leaves only cell column -7 and cell row 0 free, and the boss stands in the corner
    // where they meet. The draw finds no free target, so it has to give up instead of looping for
    // ever.
    fill(-6, 1, 6, 9);
    Boss01* b = boss({-6.5f, 0.5f});
    seconds(3);  // past the first pause: the draw has run
    EXPECT_EQ(b->bossBase->State(), BossBase::Move);
    const bc::Vec3 p = b->transform().position();
    EXPECT_FLOAT_EQ(b->nextPos.x, p.x);
    EXPECT_FLOAT_EQ(b->nextPos.y, p.y);
    // The count has gone on to 2 although the boss has not left its place: a move that leads
    // nowhere still brings the attack nearer.
    EXPECT_EQ(b->forAttackNum, 2);
}

TEST_F(ChainBoss, AfterTwoMovesItThrowsAFanOfFiveBombsAsItsOwn) {
    Boss01* b = boss({-4, 2}, 1.f);
    int most = 0;
    bool attacked = false;
    for (int i = 0; i < 60 * 20 && !attacked; ++i) {
        frames(1);
        attacked = b->bossBase->State() == BossBase::Attack;
    }
    ASSERT_TRUE(attacked);
    for (int i = 0; i < 60 * 3; ++i) {
        frames(1);
        // Keeps the highest number of bombs alive at one time. A sixth bomb, or a second fan while
        // the first is still alive, would push it past 5.
        most = std::max(most, bombs());
        for (Boom_Normal* bomb : world.findAll<Boom_Normal>())
            EXPECT_EQ(bomb->fireCharacter.get(), b->control.get());
    }
    EXPECT_EQ(most, 5);
    // The next cycle's pause has begun; State reads Attack until the next target is chosen.
    EXPECT_EQ(b->forAttackNum, 1);
    EXPECT_EQ(b->bossBase->State(), BossBase::Attack);
}

TEST_F(ChainBoss, ItsFanOfBombsArcsUpOverTheBoss) {
    boss({0, 3}, 1.f);
    // Each bomb's climb above the point where it was thrown.
    std::map<Boom_Normal*, std::pair<float, float>> thrownAndHighest;
    for (int i = 0; i < 60 * 14; ++i) {
        frames(1);
        for (Boom_Normal* bomb : world.findAll<Boom_Normal>()) {
            const float y = bomb->transform().position().y;
            auto [it, fresh] = thrownAndHighest.emplace(bomb, std::pair{y, y});
            if (!fresh) it->second.second = std::max(it->second.second, y);
        }
        if (thrownAndHighest.size() >= 5 && bombs() == 0) break;
    }
    ASSERT_EQ(thrownAndHighest.size(), 5u);
    float best = 0;
    for (auto& [bomb, ys] : thrownAndHighest) best = std::max(best, ys.second - ys.first);
    // The upward push of 400 lifts the fan's heavy bombs (mass 2) about half a cell over the boss
    // before they fall; without it they would drop straight from its body.
    EXPECT_GT(best, 0.4f);
}

TEST_F(ChainBoss, ItsDeathEndsTheRunAsAVictoryOnce) {
    Boss01* b = boss({-4, 2});
    frames(2);
    killAndExpectVictory(b->control.get());
    // Half a second later the victory must still stand.
    frames(30);
    EXPECT_TRUE(gm->GameSuccess);
}

}  // namespace
