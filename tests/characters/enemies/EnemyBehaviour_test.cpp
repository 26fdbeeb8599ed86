#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/enemies/EnemyFixture.hpp"
#include "bombs/BoomBase.hpp"

using namespace enemytest;

namespace {

struct Walkers : EnemyFixture {
    // Frames until pred holds, at most limit; -1 if it never did.
    template <class P>
    int until(P pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (pred()) return i + 1;
        }
        return -1;
    }
};

TEST_F(Walkers, SeeThePlayerAcrossAnOpenRowButNotThroughRock) {
    CharacterControl* e = walker("Enemy_Walker", 0);
    frames(2);
    EXPECT_TRUE(e->CheckPlayer());
    fill(4, 0, 4, 2);
    EXPECT_FALSE(e->CheckPlayer());
}

TEST_F(Walkers, WalkTowardsThePlayerOnceSeenAndKeepTheirWayAfterLosingSight) {
    struct Case {
        float playerX;
        bool left, right;
    };
    for (const Case c : {Case{-6, true, false}, Case{6, false, true}}) {
        SCOPED_TRACE(c.playerX);
        putPlayer({c.playerX, 0});
        CharacterControl* e = walker("Enemy_Walker", 0);
        frames(12);
        EXPECT_EQ(e->MoveLeft, c.left);
        EXPECT_EQ(e->MoveRight, c.right);
        EXPECT_NE(e->transform().position().x, 0.f);
        // Rock between them: it walks on the way it was going.
        fill(c.playerX < 0 ? -3 : 2, 0, c.playerX < 0 ? -3 : 2, 3);
        frames(12);
        EXPECT_EQ(e->MoveLeft, c.left);
        EXPECT_EQ(e->MoveRight, c.right);
        world.destroy(&e->gameObject());
        fill(-3, 0, 2, 3, false);
        frames(1);
    }
}

TEST_F(Walkers, StandStillUntilTheyFirstSeeThePlayer) {
    fill(3, 0, 3, 4);
    CharacterControl* e = walker("Enemy_Walker", 0);
    frames(60);
    EXPECT_FALSE(e->MoveLeft || e->MoveRight || e->Jump);
    EXPECT_NEAR(e->transform().position().x, 0.f, 1e-4);
}

TEST_F(Walkers, APlayerRightAboveStopsTheWalkAndAThrowAimsUpAndRight) {
    putPlayer({0, 3});
    CharacterControl* e = walker("Enemy_Thrower", 0);
    e->enemyAI->_fireTime = -1;
    frames(8);
    EXPECT_FALSE(e->MoveLeft);
    EXPECT_FALSE(e->MoveRight);
    EXPECT_EQ(e->fireDir, bc::Vec2(1, 1));
}

TEST_F(Walkers, JumpOnlyForAWallCloserThanOneUnitWithThePlayerAbove) {
    CharacterControl* e = walker("Enemy_Walker", 0);
    frames(3);
    struct Case {
        bc::Vec2 dir;
        float wall;
        bool onGround, jump;
    };
    const Case cases[] = {{{0.6f, 0.8f}, 0.8f, true, true},
                          {{0.6f, 0.8f}, 1.2f, true, false},
                          {{0.6f, 0.8f}, 0.8f, false, false},
                          {{0.6f, -0.8f}, 0.8f, true, false}};
    bc::RaycastHit none;
    for (const Case& c : cases) {
        bc::RaycastHit wall = physics().raycast({0, 0.46f}, {0, -1}, 5);
        ASSERT_TRUE(wall);
        wall.distance = c.wall;
        e->Jump = !c.jump;
        e->OnGround = c.onGround;
        e->enemyContronl(c.dir, false, wall);
        EXPECT_EQ(e->Jump, c.jump) << c.wall << " " << c.onGround << " " << c.dir.y;
        // No wall in the way: the flags stay as they were.
        e->enemyContronl(c.dir, false, none);
        EXPECT_EQ(e->Jump, c.jump);
    }
}

TEST_F(Walkers, ChaseUpOntoALedge) {
    // Seen first across the open floor; then a ledge three tiles high rises between them with the
    // player on it, and the walker hops up after it.
    CharacterControl* e = walker("Enemy_Walker", 0);
    putPlayer({12, 0});
    ASSERT_GT(until([&] { return e->MoveRight; }, 30), 0);
    fill(4, 0, 8, 2);
    putPlayer({6, 3});
    EXPECT_GT(
        until([&] { return e->transform().position().y > 3.2f && e->transform().position().x > 4; }, 300), 0);
}

TEST_F(Walkers, WallJumpOffAWallTooHighForAGroundJump) {
    // Its checks clear a jump once it is airborne, so in play a walker leaps off a wall only when a
    // check left its jump set; here the flags stay as such a check leaves them.
    CharacterControl* e = walker("Enemy_Walker", 0);
    fill(3, 0, 3, 12);
    frames(2);
    e->enemyAI->checkEnable = false;
    e->MoveRight = true;
    e->Jump = true;
    bool slid = false, leapt = false;
    for (int i = 0; i < 300 && !leapt; ++i) {
        frames(1);
        if (e->wallSliding) slid = true;
        if (slid && e->velocity.y > 5 && e->velocity.x < 0) leapt = true;
    }
    EXPECT_TRUE(slid);
    EXPECT_TRUE(leapt);
    EXPECT_GT(e->transform().position().y, 4.f);
}

TEST_F(Walkers, TheFirstThrowWaitsForFireTimeAndASightCheckThatSeesThePlayer) {
    CharacterControl* e = walker("Enemy_Thrower", 0);
    const float fireTime = e->enemyAI->fireTime;
    ASSERT_GT(fireTime, 0.5f);
    std::vector<float> throws;
    for (int i = 0; i < int((2 * fireTime + 0.5f) * 60); ++i) {
        frames(1);
        if (e->Fire) throws.push_back(seconds());
        // The walker must keep its distance, or it walks under the player and stops.
        putPlayer({e->transform().position().x + 6, 0});
    }
    ASSERT_GE(throws.size(), 2u);
    // Each throw is a bomb of this thrower (the first may have gone off since).
    EXPECT_GE(throws[0], fireTime);
    EXPECT_LE(throws[0], fireTime + 0.15f);
    EXPECT_GE(throws[1] - throws[0], fireTime);
    EXPECT_LE(throws[1] - throws[0], fireTime + 0.15f);
    int mine = 0;
    for (BoomBase* b : world.findAll<BoomBase>()) mine += b->fireCharacter.get() == e;
    EXPECT_GE(mine, 1);
}

TEST_F(Walkers, AHiddenPlayerIsNeverThrownAtAndTheThrowComesOnTheFirstCheckThatSeesIt) {
    fill(3, 0, 3, 6);
    CharacterControl* e = walker("Enemy_Thrower", 0);
    int fired = 0;
    for (int i = 0; i < int(e->enemyAI->fireTime * 2 * 60); ++i) {
        frames(1);
        fired += e->Fire;
    }
    EXPECT_EQ(fired, 0);
    fill(3, 0, 3, 6, false);
    const int after = until([&] { return e->Fire; }, 60);
    EXPECT_GT(after, 0);
    EXPECT_LE(after, 8);  // the next sight check, about 0.1 s on
}

TEST_F(Walkers, ASelfBomberBlowsUpOnceAtItsDistancePushingEveryoneAndEndingItself) {
    CharacterControl* e = walker("Enemy_SelfBomber", 0);
    CharacterControl* friendOf = walker("Enemy_Walker", -1.5f);
    fill(-4, 0, -4, 3);  // keeps the friend from wandering off
    putPlayer({6, 0});
    const float reach = e->enemyAI->selfBombDistance;
    float before = 1e9f;
    int frame = 0;
    for (; frame < 600 && !e->boom; ++frame) {
        before = (player->transform().position() - e->transform().position()).length();
        frames(1);
    }
    ASSERT_TRUE(e->boom);
    const float at = (player->transform().position() - e->transform().position()).length();
    EXPECT_LT(at, reach);
    EXPECT_GE(before, reach - 0.15f);  // it went off as it came within reach, not later
    EXPECT_FALSE(e->MoveLeft || e->MoveRight || e->Jump);
    frames(2);
    EXPECT_FALSE(e->enemyAI->checkEnable);
    ASSERT_EQ(world.findAll<BoomBase>().size(), 1u);

    bc::Ref<bc::GameObject> carrier = &e->gameObject();
    friendOf->transform().setPosition(e->transform().position() + bc::Vec3(-1, 0, 0));
    const int hp = player->HP_NOW(), friendHp = friendOf->HP_NOW();
    bool pushedPlayer = false, pushedFriend = false;
    for (int i = 0; i < 200 && carrier; ++i) {
        frames(1);
        if (carrier && !carrier->getComponent<CharacterControl>()->boom) ADD_FAILURE();
        pushedPlayer |= player->velocity.x > 1;
        pushedFriend |= friendOf->velocity.x < -1;
    }
    EXPECT_FALSE(carrier) << "the charge ends its carrier";
    EXPECT_TRUE(pushedPlayer);
    EXPECT_TRUE(pushedFriend);
    EXPECT_EQ(player->HP_NOW(), hp - 1);
    EXPECT_EQ(friendOf->HP_NOW(), friendHp);
    EXPECT_EQ(world.findAll<BoomBase>().size(), 0u);
}

TEST_F(Walkers, DieByThePlayersBombsWithBloodAndLeaveTheScene) {
    fill(3, 0, 3, 4);  // out of sight, so it stays put
    CharacterControl* e = walker("Enemy_Walker", 0);
    frames(1);
    bc::Ref<bc::GameObject> alive = &e->gameObject();
    bool blood = false;
    int bombs = 0;
    while (alive && bombs < e->HP_MAX + 1) {
        const bc::Vec3 at = e->transform().position();
        BoomBase* b = spawn("PlayerBomb", {at.x + 0.6f, at.y})->getComponent<BoomBase>();
        b->fireCharacter = player;
        b->takeFireKind();
        ++bombs;
        bc::Ref<bc::GameObject> bomb = &b->gameObject();
        for (int i = 0; i < 600 && bomb; ++i) {
            frames(1);
            blood |= world.find("EnemyBlood") != nullptr;
        }
        frames(2);
    }
    EXPECT_FALSE(alive);
    EXPECT_TRUE(blood);
    EXPECT_EQ(bombs, 2);  // two hit points, one each
}

}  // namespace
