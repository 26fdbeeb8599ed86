/*
 * Runs bomb launchers for the player and for enemies through world frames and checks what a throw
 * spends and leaves behind. A player's press raises an input flag, the next frame throws a copy of
 * the launcher's template, and the throw lowers the magazine, the saved stock and the market's
 * copy of it together. Saving happens on a writer thread, so tests wait for it before they read
 * the file, and a rename hook records writes or makes them fail. Later tests cover enemies, which
 * spend nothing, charges that ride on their carrier until the fuse ends, and a projectile that
 * goes on contact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "bombs/BombFixture.hpp"
#include "bombs/Projectile.hpp"
#include "characters/enemies/EnemyAI.hpp"
#include "characters/input/VirtualInputManager.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveByJson.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/Preferences.hpp"

using namespace bombtest;

namespace {

CollectionItem_Lit item(float weight, const char* text) {
    CollectionItem_Lit it;
    it.BronF = weight;
    it.introduction = text;
    return it;
}

struct Launcher : BombFixture {
    std::vector<std::string> writes;
    std::atomic<bool> failWrites{false};  // read on the save writer's thread
    Save* save = nullptr;
    CollectionManager* market = nullptr;
    CharacterControl* player = nullptr;
    BoomWeaponManager* launcher = nullptr;

    void SetUp() override {
        BombFixture::SetUp();
        bc::Preferences::shared().setInt("INIT_DATA", 0);
        // The hook sees the temporary file just before it replaces the real one. Its text is
        // recorded even when the write is then made to fail; returning false stops the rename, so
        // the old file stays whole.
        bc::Files::setBeforeRenameHookForTesting([this](const std::string& tmp) {
            std::string text;
            bc::Files::read(tmp, text);
            writes.push_back(text);
            return !failWrites;
        });
        // The market's first start writes the list with the stock of a new game.
        world.beginBuild();
        bc::GameObject* s = world.createObject("Save");
        save = s->addComponent<Save>();
        bc::GameObject* m = world.createObject("Market");
        market = m->addComponent<CollectionManager>();
        // One weapon and one collection item make the two records of the market's list; record 0
        // is the one whose youHave follows the bomb stock.
        market->weaponItems = {item(1.f, "bomb")};
        market->collectionItems = {item(0.5f, "gem")};
        market->UpdateGoodsMoneyEnable = false;
        world.endBuild({s, m}, true);
        player = character({0, 0}, CharacterControl::PLAYER);
        player->RunEnable = true;
        player->gameObject().addComponent<Controller2D>()->collisionMask = bc::LayerMask::of(kGround);
        gm->player = &player->gameObject();
        launcher = player->gameObject().addComponent<BoomWeaponManager>();
        // A fuse of 2 outlasts the few frames the throwing tests run, so the bombs thrown are
        // still there to be counted.
        launcher->boom = bombTemplate("LauncherBomb", 2.f);
        launcher->control = player;
        launcher->FireForce = 400;
        frames(1);
        writes.clear();
    }
    void TearDown() override {
        SaveByJson::flush();  // the hook below is the writer's until its last write is done
        bc::Files::setBeforeRenameHookForTesting({});
    }

    // Only raises the flag; the throw itself comes with the next frame. The flag is used up by it,
    // so one press gives at most one bomb however many frames follow.
    void press() { Fernkit::VirtualInputManager::Instance()->Fire = true; }
    int bombs() { return int(world.findAll<BoomBase>().size()); }
    // Sets all three copies of the stock to n: MyBombNum and record 0 in the save, and record 0 in
    // the market's list. Leaving one out would start the test with copies that disagree.
    void setStock(int n) {
        SaveData d = save->mLoad();
        d.MyBombNum = n;
        d.collectionItems_tatol[0].youHave = n;
        ASSERT_TRUE(save->mSave(d));
        market->collectionItems_Total[0].youHave = n;
        writes.clear();
    }
    // The stock as the file on disk holds it once the writes on their way are done: (MyBombNum,
    // youHave of record 0).
    std::pair<int, int> onDisk() {
        // Without dropping the cache, Load could answer from memory and say nothing about the
        // file.
        SaveByJson::forgetCache();
        SaveData d = SaveByJson::Load<SaveData>();
        return {d.MyBombNum, d.collectionItems_tatol.empty() ? -999 : d.collectionItems_tatol[0].youHave};
    }
    // The stock in the file as it is this moment, with no wait for the writer.
    std::pair<int, int> fileNow() {
        // Reads the file directly, past the cache, so it shows the old stock while failed writes
        // leave memory ahead of it.
        std::string text;
        bc::Files::read(SaveByJson::path(), text);
        SaveData d;
        SaveDocument::decode(nlohmann::ordered_json::parse(text), d, nullptr);
        return {d.MyBombNum, d.collectionItems_tatol.empty() ? -999 : d.collectionItems_tatol[0].youHave};
    }
};

TEST_F(Launcher, StartsFromTheSavedStockWithTheThreeCopiesEqual) {
    ASSERT_EQ(market->collectionItems_Total.size(), 2u);
    EXPECT_EQ(onDisk(), std::make_pair(100, 100));
    EXPECT_EQ(market->collectionItems_Total[0].youHave, 100);
    EXPECT_EQ(gm->BombNum_Now, 3);
}

TEST_F(Launcher, OnePressThrowsOneBombAndSpendsOneOfEachInOneWrite) {
    Fernkit::VirtualInputManager::Instance()->fireDir = bc::Vec2(1, 1).normalized();
    press();
    frames(1);
    EXPECT_EQ(bombs(), 1);
    frames(10);
    EXPECT_EQ(bombs(), 1);
    EXPECT_EQ(gm->BombNum_Now, 2);
    EXPECT_EQ(gm->PlayerFireBombNum, 1);
    EXPECT_EQ(onDisk(), std::make_pair(99, 99));
    // Counted after onDisk(), which waits for the writer, so no write is still to come.
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(market->collectionItems_Total[0].youHave, 99);
    BoomBase* b = world.findAll<BoomBase>()[0];
    EXPECT_EQ(b->fireCharacter.get(), player);
    const bc::Vec2 v = b->gameObject().getComponent<bc::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 4);
    EXPECT_GT(v.y, 0);
}

// The new value comes from the saved stock, 100 - 1 = 99, and not from the drifted copy, which
// would give 36.
TEST_F(Launcher, ACopyThatHadDriftedIsSetEqualAgain) {
    market->collectionItems_Total[0].youHave = 37;
    press();
    frames(1);
    EXPECT_EQ(onDisk(), std::make_pair(99, 99));
    EXPECT_EQ(market->collectionItems_Total[0].youHave, 99);
}

TEST_F(Launcher, EveryPressThrowsUntilTheMagazineIsEmpty) {
    for (int i = 0; i < 5; ++i) {
        press();
        frames(2);
    }
    EXPECT_EQ(bombs(), 3);
    EXPECT_EQ(gm->BombNum_Now, 0);
    EXPECT_EQ(gm->PlayerFireBombNum, 3);
    EXPECT_EQ(onDisk(), std::make_pair(97, 97));
    // Throws that come while a write runs share the next one.
    EXPECT_GE(writes.size(), 1u);
    EXPECT_LE(writes.size(), 3u);
}

TEST_F(Launcher, AThrowDuringAFailingWriteLowersTheStockAndTheFileCatchesUp) {
    failWrites = true;
    press();
    frames(1);
    EXPECT_EQ(bombs(), 1);
    EXPECT_EQ(gm->BombNum_Now, 2);
    // The throw counts at once everywhere in memory; the file keeps its old whole document.
    EXPECT_EQ(save->mLoad().MyBombNum, 99);
    EXPECT_EQ(market->collectionItems_Total[0].youHave, 99);
    EXPECT_FALSE(SaveByJson::flush());
    EXPECT_EQ(fileNow(), std::make_pair(100, 100));
    // Free throws are no way out of a failing disk: the next one is counted from 99.
    press();
    frames(1);
    EXPECT_EQ(save->mLoad().MyBombNum, 98);
    EXPECT_FALSE(SaveByJson::flush());
    EXPECT_EQ(fileNow(), std::make_pair(100, 100));
    // The disk works again: the next write that succeeds brings the file level with the game.
    failWrites = false;
    // No throw comes in between: flush() itself retries and writes the 98 held in memory.
    EXPECT_TRUE(SaveByJson::flush());
    EXPECT_EQ(fileNow(), std::make_pair(98, 98));
}

TEST_F(Launcher, ThrowsWhileWritesFailAreNeverFreeAndTheFileCatchesUp) {
    failWrites = true;
    for (int i = 0; i < 2; ++i) {
        press();
        frames(2);
    }
    EXPECT_EQ(bombs(), 2);
    EXPECT_EQ(save->mLoad().MyBombNum, 98) << "the stock in memory goes down with every throw";
    EXPECT_EQ(market->collectionItems_Total[0].youHave, 98);
    failWrites = false;
    press();
    frames(2);
    EXPECT_EQ(onDisk(), std::make_pair(97, 97)) << "the first write that succeeds carries them all";
}

TEST_F(Launcher, NoThrowWithAnEmptyStockOrAnEmptyMagazine) {
    setStock(0);
    press();
    frames(2);
    EXPECT_EQ(bombs(), 0);
    EXPECT_EQ(gm->BombNum_Now, 3);
    EXPECT_TRUE(writes.empty());

    setStock(5);
    gm->BombNum_Now = 0;
    // With a long reset time the magazine stays at 0 for the two frames, so the press really meets
    // an empty one.
    gm->resetBombNum_Time = 100;
    press();
    frames(2);
    EXPECT_EQ(bombs(), 0);
    EXPECT_EQ(gm->BombNum_Now, 0);
    EXPECT_EQ(gm->PlayerFireBombNum, 0);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(onDisk(), std::make_pair(5, 5));
}

TEST_F(Launcher, WithoutABombTemplateNothingIsThrownOrSpent) {
    launcher->boom = nullptr;
    bc::clearLogRing();
    press();
    frames(2);
    EXPECT_EQ(bombs(), 0);
    EXPECT_EQ(gm->BombNum_Now, 3);
    EXPECT_TRUE(writes.empty());
    int lines = 0;
    for (const std::string& line : bc::recentLogLines())
        lines += line.find("no bomb template") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Launcher, WithoutChangeBombNumOnlyTheMagazineIsSpent) {
    launcher->changeBombNum = false;
    press();
    frames(1);
    EXPECT_EQ(bombs(), 1);
    EXPECT_EQ(gm->BombNum_Now, 2);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(market->collectionItems_Total[0].youHave, 100);
}

// Unlike the player's press, an enemy's flag is not used up: four frames with it on give four
// bombs, and the two frames after it goes off add none.
TEST_F(Launcher, AnEnemyThrowsOnEveryFrameItsFlagIsOnAndSpendsNothing) {
    CharacterControl* enemy = character({5, 0}, CharacterControl::ENEMY);
    auto* l = enemy->gameObject().addComponent<BoomWeaponManager>();
    l->boom = bombTemplate("EnemyLauncherBomb", 2.f);
    l->control = enemy;
    l->FireForce = 300;
    enemy->Fire = true;
    frames(4);
    enemy->Fire = false;
    frames(2);
    EXPECT_EQ(bombs(), 4);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(gm->BombNum_Now, 3);
    for (BoomBase* b : world.findAll<BoomBase>()) EXPECT_EQ(b->fireCharacter.get(), enemy);
}

// The carrier has 5 hit points and one blast takes 1, as the player's drop from 3 to 2 shows, so
// its death is not ordinary blast damage.
TEST_F(Launcher, AnEnemyChargeRidesItsCarrierAndKillsItWhenItGoesOff) {
    CharacterControl* enemy = character({0.5f, 0.5f}, CharacterControl::ENEMY, 5);
    auto* ai = enemy->gameObject().addComponent<EnemyAI>();
    enemy->enemyAI = ai;
    CharacterControl* buddy = character({-0.3f, 0.5f}, CharacterControl::ENEMY);
    auto* l = enemy->gameObject().addComponent<BoomWeaponManager>();
    l->boom = bombTemplate("ChargeBomb", 1.f);
    l->control = enemy;
    enemy->SelfBoom = true;
    frames(1);
    EXPECT_FALSE(enemy->SelfBoom);
    EXPECT_FALSE(ai->checkEnable);
    auto all = world.findAll<Boom_Normal>();
    ASSERT_EQ(all.size(), 1u);
    bc::Ref<Boom_Normal> charge = all[0];
    // The carrier itself takes the place of the bomb's sprite child, which is why its own colour
    // and scale pulse below.
    EXPECT_EQ(charge->SP.get(), &enemy->gameObject());
    EXPECT_EQ(charge->gameObject().getComponent<bc::Rigidbody2D>()->bodyType, bc::RigidbodyType2D::Kinematic);
    // The carrier walks off; the charge trails it and the carrier's own sprite pulses.
    bc::Ref<bc::GameObject> carrier = &enemy->gameObject();
    // Twenty steps of 0.02 move the carrier 0.4, from x = 0.5 to 0.9, so a charge left behind
    // would miss the 0.1 tolerance.
    for (int i = 0; i < 20; ++i) {
        enemy->transform().setPosition(enemy->transform().position() + bc::Vec3{0.02f, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(charge->transform().position().x, enemy->transform().position().x, 0.1f);
    EXPECT_FALSE(enemy->gameObject().getComponent<bc::SpriteRenderer>()->color == bc::Color::white());
    EXPECT_NE(enemy->transform().localScale().x, 1.f);
    frames(60);
    EXPECT_FALSE(charge);
    EXPECT_FALSE(carrier);
    // Its own side is flung but not hurt by the blast.
    EXPECT_EQ(buddy->HP_NOW(), 3);
    // The buddy is at x = -0.3, left of the charge at about 0.9, so being flung away means a
    // negative speed.
    EXPECT_LT(buddy->velocity.x, 0);
    EXPECT_EQ(player->HP_NOW(), 2);
}

TEST_F(Launcher, AChargeWhoseCarrierWasKilledFirstStillGoesOffQuietly) {
    CharacterControl* enemy = character({1.5f, 0.5f}, CharacterControl::ENEMY);
    auto* l = enemy->gameObject().addComponent<BoomWeaponManager>();
    l->boom = bombTemplate("ChargeBomb2", 1.f);
    l->control = enemy;
    enemy->SelfBoom = true;
    frames(5);
    world.destroy(&enemy->gameObject());
    // Taken after the carrier is destroyed, so only faults from the charge living on without it
    // would count.
    const uint64_t faults = world.faultCount();
    frames(70);
    EXPECT_EQ(bombs(), 0);
    EXPECT_EQ(world.faultCount(), faults);
    EXPECT_EQ(player->HP_NOW(), 2);
}

// The charge's fuse is 0.5 and the fragments' is 5, so after 40 frames the two bombs found are
// both fragments and the charge itself is gone.
TEST_F(Launcher, AChargeThatScattersFragmentsLeavesItsCarrierAlive) {
    CharacterControl* enemy = character({1.5f, 0.5f}, CharacterControl::ENEMY);
    auto* l = enemy->gameObject().addComponent<BoomWeaponManager>();
    bc::GameObject* tmpl = bombTemplate("ScatterCharge", 0.5f);
    auto* t = tmpl->getComponent<Boom_Normal>();
    t->Breaks = true;
    t->BoomBreaks = bombTemplate("ScatterChargeFragment", 5.f, 0.5f);
    t->boomNum = 2;
    l->boom = tmpl;
    l->control = enemy;
    enemy->SelfBoom = true;
    frames(40);
    EXPECT_EQ(enemy->HP_NOW(), 3);
    EXPECT_EQ(int(world.findAll<Boom_Normal>().size()), 2);
}

// The ball falls 1.8 before its lower edge reaches the floor at y = 0; lasting more than 20 frames
// shows that the contact, and not its creation, removed it.
TEST_F(Launcher, AProjectileIsGoneOnItsFirstCollision) {
    bc::GameObject* p = world.createObject("Shot");
    p->setLayer(kBombLayer);
    p->transform().setPosition({3, 2, 0});
    p->addComponent<bc::Rigidbody2D>();
    p->addComponent<bc::CircleCollider2D>()->radius = 0.2f;
    p->addComponent<Projectile>();
    bc::Ref<bc::GameObject> ref = p;
    int frame = 0;
    while (ref && frame < 120) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(ref);
    EXPECT_GT(frame, 20);
}

}  // namespace
