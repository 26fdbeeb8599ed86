/*
 * Steps a small world frame by frame and checks what happens to money, collectible items, the
 * sparkle pool and self-removing effects. SetUp makes a player at the origin and a GameManager
 * that points to it; each test then places pickups at a chosen distance, steps frames and reads
 * the totals from the GameManager or the save. Component fields are set right after addComponent,
 * before the next frame is stepped, so the first update already sees them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bombs/CollectionItem.hpp"
#include "bombs/DestorySelf.hpp"
#include "bombs/Money.hpp"
#include "bombs/TakeMoney_Particles.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/storage/Preferences.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace {

// sparklePre is a member of the fixture, not made by createObject, because the pool only points to
// it and copies it during the test.
struct PickupTest : testworld::WorldTest {
    GameManager* gm = nullptr;
    bc::GameObject* player = nullptr;
    bc::GameObject sparklePre{"Sparkle"};

    void SetUp() override {
        bc::Preferences::shared().reload();
        // Without gravity a pickup with a rigid body stays where it was put, so the exact
        // positions checked below come from homing alone.
        bc::PhysicsService::of(world).world().setGravity({0, 0});
        player = world.createObject("Player");
        player->transform().setPosition({0, 0, 0});
        gm = world.createObject("GameManager")->addComponent<GameManager>();
        gm->player.reset(player);
        // The pool test reads sortingOrder from each copy's SpriteRenderer and PLAY from its
        // Animator, so the template needs both.
        sparklePre.addComponent<bc::SpriteRenderer>();
        sparklePre.addComponent<bc::Animator>()->controller = "money_sparkle";
    }

    // A coin at the given place that homes within 3 units: one at x 2 comes to the player at the
    // origin, one at x 5 does not.
    Money* money(bc::Vec2 at, int worth = 5, float delay = 0.1f) {
        bc::GameObject* o = world.createObject("Money");
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<bc::Rigidbody2D>();
        o->addComponent<bc::CircleCollider2D>();
        auto* m = o->addComponent<Money>();
        m->money = worth;
        m->moveDistance = 3.f;
        m->dalyTime = delay;
        return m;
    }
    // The pool fills itself during the first frame after this call, so step once before reading
    // particleSystems.
    TakeMoney_Particles* pool(int n) {
        auto* p = world.createObject("Pool")->addComponent<TakeMoney_Particles>();
        p->initParticlesNum = n;
        p->layerOrder = 30;
        p->particlePre.reset(&sparklePre);
        return p;
    }
    // Leaves out objects already marked for destruction: they may still be in the world's list
    // although the game is done with them.
    int liveNamed(const char* name) const {
        int n = 0;
        for (auto& o : world.objects()) n += o->name() == name && !o->destroyPending();
        return n;
    }
};

// Follows one coin through its stages: the delay, the distance check, the homing and the single
// count.
TEST_F(PickupTest, MoneyWaitsThenHomesAndIsCountedOnce) {
    Money* m = money({2.f, 0.f}, 5, 0.1f);
    bc::GameObject* o = &m->gameObject();
    // Five frames at 60 per second are 0.083 s, just short of the 0.1 s delay.
    frames(5);
    EXPECT_FALSE(m->moveEnable);
    int waited = 5;
    // The limit of 20 ends the loop if the delay never runs out; the check for 8 frames (0.133 s)
    // then fails.
    while (!m->moveEnable && waited < 20) {
        frames(1);
        ++waited;
    }
    EXPECT_LE(waited, 8);  // about dalyTime
    EXPECT_FALSE(m->move);
    EXPECT_FLOAT_EQ(o->transform().position().x, 2.f);
    frames(1);  // near: homing starts, no move yet
    EXPECT_TRUE(m->move);
    EXPECT_FLOAT_EQ(o->transform().position().x, 2.f);
    frames(1);
    // From 2 towards the player at 0: 2 + (0 - 2) * 0.1 = 1.8.
    EXPECT_FLOAT_EQ(o->transform().position().x, 1.8f);  // lerp by 0.1
    EXPECT_EQ(m->rb->bodyType, bc::RigidbodyType2D::Static);
    EXPECT_FALSE(m->CircleCollider->enabled());
    // Each move leaves nine tenths of the distance, so 1.8 shrinks below 0.1 after 28 moves, well
    // within 60 frames.
    frames(60);
    EXPECT_EQ(gm->money, 5);
    EXPECT_EQ(gm->stone, 1);
    EXPECT_EQ(liveNamed("Money"), 0);
}

// Keeps the two flags apart: moveEnable only says that the delay is over, move that the player was
// near enough.
TEST_F(PickupTest, MoneyFarFromThePlayerWaitsWhereItIs) {
    Money* m = money({5.f, 0.f});
    frames(60);
    EXPECT_TRUE(m->moveEnable);
    EXPECT_FALSE(m->move);
    EXPECT_EQ(gm->money, 0);
    // The distance falls from 5 to 2, inside the moveDistance of 3.
    player->transform().setPosition({3.f, 0.f, 0});  // the player walks up
    frames(60);
    EXPECT_EQ(gm->money, 5);
    EXPECT_EQ(gm->stone, 1);
}

// Even a coin that starts 0.1 away needs two frames after its delay, one to begin homing and one
// to move and be counted.
TEST_F(PickupTest, APickupAlreadyCloseIsCollectedAfterOneMove) {
    Money* m = money({0.1f, 0.f}, 3, 0.f);
    while (!m->moveEnable) frames(1);
    frames(1);  // homing starts
    EXPECT_TRUE(m->move);
    EXPECT_EQ(gm->money, 0);
    frames(1);  // one move, then collected
    EXPECT_EQ(gm->money, 3);
    EXPECT_EQ(gm->stone, 1);
}

// The worths 1, 10 and 100 give a sum that shows which coin was lost: 110 would mean the first
// one. Stones count pickups, so three coins give 3.
TEST_F(PickupTest, EachMoneyAddsOneStoneWhateverItsWorth) {
    money({0.5f, 0.f}, 1);
    money({-0.5f, 0.f}, 10);
    money({0.f, 0.5f}, 100);
    frames(90);
    EXPECT_EQ(gm->money, 111);
    EXPECT_EQ(gm->stone, 3);
}

TEST_F(PickupTest, TheSparklePoolShowsAtMostItsSizeAndIsReusedInOrder) {
    TakeMoney_Particles* p = pool(3);
    frames(1);
    ASSERT_EQ(p->particleSystems.size(), 3u);
    for (auto& a : p->particleSystems) {
        EXPECT_FALSE(a->gameObject().activeSelf());
        EXPECT_EQ(a->gameObject().getComponent<bc::SpriteRenderer>()->sortingOrder, 30);
    }
    // Five calls for three sparkles. The third one must still stand at x 2 afterwards, so the
    // extra calls may not move it.
    for (int i = 0; i < 5; ++i) p->Play({float(i), 0, 0});
    for (auto& a : p->particleSystems) {
        EXPECT_TRUE(a->gameObject().activeSelf());
        EXPECT_TRUE(a->getBool("PLAY"));
    }
    EXPECT_FLOAT_EQ(p->particleSystems[2]->transform().position().x, 2.f);
    // Every sparkle plays its frames once and returns to the pool.
    frames(30);
    for (auto& a : p->particleSystems) {
        EXPECT_FALSE(a->gameObject().activeSelf());
        EXPECT_FALSE(a->getBool("PLAY"));
    }
    // The search starts from the front again: sparkle 0 is taken, where a running index would have
    // reached 5 % 3 = 2.
    p->Play({7, 0, 0});
    EXPECT_TRUE(p->particleSystems[0]->getBool("PLAY"));
    EXPECT_FALSE(p->particleSystems[1]->getBool("PLAY"));
    EXPECT_FLOAT_EQ(p->particleSystems[0]->transform().position().x, 7.f);
    // Play sets the PLAY flag at once, but the animator needs stepped frames to enter the state.
    frames(2);
    EXPECT_TRUE(p->particleSystems[0]->isInState("Play"));
}

TEST_F(PickupTest, MoneyCountsWithoutAPoolInTheScene) {
    // The coins form rows of three, the farthest about 0.63 from the player, so all eight are
    // within reach: 8 * 2 = 16 money and 8 stones.
    for (int i = 0; i < 8; ++i) money({0.3f * float(i % 3), 0.2f * float(i / 3)}, 2);
    frames(90);
    EXPECT_EQ(gm->money, 16);
    EXPECT_EQ(gm->stone, 8);
    // The pool made on first use has no template and shows nothing.
    EXPECT_TRUE(TakeMoney_Particles::Instance()->particleSystems.empty());
}

// Checks the same pickup in the market's list and in the save, since both must agree without a
// separate save call by the test.
TEST_F(PickupTest, AnItemIsUnlockedCountedAndSavedAtOnce) {
    auto* save = world.createObject("Save")->addComponent<Save>();
    auto* market = world.createObject("Market")->addComponent<CollectionManager>();
    market->ResetDate = true;
    CollectionItem_Lit bomb, gem;
    bomb.youHave = 4;
    gem._ID = 1;
    gem.unlock = true;  // already found once: stays unlocked and still counts
    gem.youHave = 2;
    market->collectionItems_Total = {bomb, gem};
    SaveData d = save->mLoad();
    // Differs on purpose from the 4 in the bomb record, so the last checks can tell which of the
    // two numbers was kept.
    d.MyBombNum = 9;
    save->mSave(d);

    bc::GameObject* o = world.createObject("Gem");
    o->transform().setPosition({1.f, 0.f, 0});
    o->addComponent<bc::Rigidbody2D>();
    o->addComponent<bc::CircleCollider2D>();
    world.createObject("Picture", o)->addComponent<bc::SpriteRenderer>();
    auto* item = o->addComponent<CollectionItem>();
    item->ID = 1;
    item->dalyTime = 0.2f;
    item->jumpFroce = 0.f;
    frames(2);
    // The test never sets sprite; the item has found the renderer on its child object by itself.
    EXPECT_NE(item->sprite.get(), nullptr);
    frames(80);
    EXPECT_EQ(liveNamed("Gem"), 0);
    EXPECT_TRUE(market->collectionItems_Total[1].unlock);
    EXPECT_EQ(market->collectionItems_Total[1].youHave, 3);
    const SaveData saved = save->mLoad();
    // Stops the test here if the list is short, as the lines below index it directly.
    ASSERT_EQ(saved.collectionItems_tatol.size(), 2u);
    EXPECT_EQ(saved.collectionItems_tatol[1].youHave, 3);
    EXPECT_TRUE(saved.collectionItems_tatol[1].unlock);
    // The bomb record keeps the saved stock.
    EXPECT_EQ(saved.collectionItems_tatol[0].youHave, 9);
    EXPECT_EQ(saved.MyBombNum, 9);
}

// ID 7 points past a list of one record. The item must still disappear, and the world must have
// recorded no fault; it also has no body, collider or picture here.
TEST_F(PickupTest, AnItemWithAnIdOutsideTheListIsTakenWithoutHarm) {
    auto* market = world.createObject("Market")->addComponent<CollectionManager>();
    market->ResetDate = true;
    market->collectionItems_Total = {CollectionItem_Lit{}};
    bc::GameObject* o = world.createObject("Odd");
    o->transform().setPosition({0.5f, 0.f, 0});
    auto* item = o->addComponent<CollectionItem>();
    item->ID = 7;
    item->dalyTime = 0.f;
    frames(40);
    EXPECT_EQ(liveNamed("Odd"), 0);
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(PickupTest, EffectsRemoveThemselvesAfterTheirTime) {
    bc::GameObject* o = world.createObject("Puff");
    o->addComponent<DestorySelf>()->Time = 0.5f;
    // Half a second is 30 frames, so the checks at 25 and 35 frames leave five frames of room on
    // each side.
    frames(25);
    EXPECT_EQ(liveNamed("Puff"), 1);
    frames(10);
    EXPECT_EQ(liveNamed("Puff"), 0);
}

}  // namespace
