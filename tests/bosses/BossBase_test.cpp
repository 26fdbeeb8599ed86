/*
 * Checks how BossBase turns state and hit point writes into callbacks, and how it reads its room.
 * The fixture hooks counters to the three actions, and the tests call the setters directly without
 * stepping the world.
 */
#include "bosses/BossBase.hpp"

#include <gtest/gtest.h>

#include "bosses/BossFixture.hpp"

using namespace bosstest;

namespace {

struct BossBaseTest : BossFixture {
    BossBase* base = nullptr;
    int attacks = 0, moves = 0, deaths = 0;
    int hpSeenInDeath = 0;

    void SetUp() override {
        BossFixture::SetUp();
        base = world.createObject("Boss")->addComponent<BossBase>();
        base->AttackAction = [this] { ++attacks; };
        base->MoveAction = [this] { ++moves; };
        // Reads HP() inside the callback to show the order: on HP(-3) it still sees 5, so the
        // action runs before the new value is stored.
        base->DeadAction = [this] {
            ++deaths;
            hpSeenInDeath = base->HP();
        };
    }
};

TEST_F(BossBaseTest, EachActionFiresOnceOnTheFirstChangeIntoItsState) {
    base->State(BossBase::Attack);
    base->State(BossBase::Attack);
    EXPECT_EQ(attacks, 1);
    base->State(BossBase::Move);
    base->State(BossBase::Attack);
    EXPECT_EQ(moves, 1);
    // Returning to Attack after Move does not fire again; the action is spent after its first use.
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(base->State(), BossBase::Attack);
    base->State(BossBase::_states(7));  // outside the states: stored, nothing fires
    EXPECT_EQ(base->State(), 7);
    EXPECT_EQ(attacks + moves + deaths, 2);
}

TEST_F(BossBaseTest, HitPointsAtZeroOrBelowMeanDeadFirst) {
    base->HP(5);
    base->HP(-3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hpSeenInDeath, 5);
    EXPECT_EQ(base->HP(), -3);
    EXPECT_EQ(base->State(), BossBase::Dead);
}

TEST_F(BossBaseTest, WritesAreDroppedWhileItCannotBeAttacked) {
    base->HP(4);
    base->CanBeAttack = false;
    base->HP(0);
    EXPECT_EQ(base->HP(), 4);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(base->State(), BossBase::Normal);
}

TEST_F(BossBaseTest, TheRoomIsReadThroughTheLinkTheRoomSets) {
    EXPECT_FALSE(base->hasRoom());
    EXPECT_EQ(base->room().X_MAX, 0);
    // Centre (1, 5) and size (10, 6) give x 1 ± 5 and y 5 ± 3.
    base->lvlmanager = room({1, 5}, {10, 6});
    const BossRoom r = base->room();
    EXPECT_FLOAT_EQ(r.X_MIN, -4);
    EXPECT_FLOAT_EQ(r.X_MAX, 6);
    EXPECT_FLOAT_EQ(r.Y_MIN, 2);
    EXPECT_FLOAT_EQ(r.Y_MAX, 8);
    EXPECT_FLOAT_EQ(r.size.x, 10);
    EXPECT_FLOAT_EQ(r.position.x, 1);
}

}  // namespace
