/*
 * Checks the carrier that turns the stored counter mHard into an enemy number and a money value,
 * and how long it lives across scenes. Creating a carrier resets the stored counter to 1; its
 * numbers follow on a frame or on a direct call of setF. The first tests use a bare world and
 * write the preferences between frames. The scene tests add an asset folder of their own and
 * follow a carrier from the menu into a cave, where it ends, and into the test level, where it
 * stays.
 */
#include "menus/main_menu/HardSendManager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/WorldTest.hpp"

namespace {

class HardSendManagerTest : public testworld::WorldTest {
  protected:
    HardSendManager* makeCarrier() {
        return world.createObject("HardSendManager")->addComponent<HardSendManager>();
    }
    bc::Preferences& prefs() { return bc::Preferences::shared(); }
};

TEST_F(HardSendManagerTest, CreationResetsTheStoredCounterToOne) {
    prefs().setInt("mHard", 3);
    HardSendManager* h = makeCarrier();
    EXPECT_EQ(HardSendManager::instance.get(), h);
    EXPECT_EQ(prefs().getInt("mHard", 0), 1);
    // The numbers follow on the first frame.
    EXPECT_EQ(h->enemySpwanF, 0);
    EXPECT_FLOAT_EQ(h->moneySpwanF, 0.0f);
    world.step();
    EXPECT_EQ(h->enemySpwanF, 2);
    EXPECT_FLOAT_EQ(h->moneySpwanF, 0.11f);
}

TEST_F(HardSendManagerTest, TheStoredCounterPicksTheTableRowModuloFour) {
    struct Case {
        int stored;
        int enemies;
        float money;
    };
    // Negative counters (a hand-edited file) take the non-negative remainder.
    const Case cases[] = {{0, 1, 0.04f},       {1, 2, 0.11f},  {2, 3, 0.20f},          {3, 4, 0.28f},
                          {4, 1, 0.04f},       {5, 2, 0.11f},  {7, 4, 0.28f},          {1001, 2, 0.11f},
                          {INT_MAX, 4, 0.28f}, {-1, 4, 0.28f}, {-4, 1, 0.04f},         {-6, 3, 0.20f},
                          {INT_MIN, 1, 0.04f}, {-7, 2, 0.11f}, {INT_MIN + 1, 2, 0.11f}};
    HardSendManager* h = makeCarrier();
    for (const Case& c : cases) {
        prefs().setInt("mHard", c.stored);
        world.step();
        EXPECT_EQ(h->enemySpwanF, c.enemies) << "stored " << c.stored;
        EXPECT_FLOAT_EQ(h->moneySpwanF, c.money) << "stored " << c.stored;
    }
}

TEST_F(HardSendManagerTest, ABadStoredValueReadsAsZero) {
    HardSendManager* h = makeCarrier();
    // The file is replaced after the carrier exists, since creation would set the counter back to
    // 1. Row 0 gives 1 enemy where the counter 1 would give 2, so the check tells the two apart.
    data.write("prefs.json", R"({"mHard": "hard"})");
    prefs().reload();
    world.step();
    EXPECT_EQ(h->enemySpwanF, 1);
    EXPECT_FLOAT_EQ(h->moneySpwanF, 0.04f);
}

TEST_F(HardSendManagerTest, SetHardThenSetFChangesBothAtOnceElseOnTheNextFrame) {
    HardSendManager* h = makeCarrier();
    world.step();
    // setHard changes the stored counter; the numbers keep row 1 until setF or the next frame
    // reads it.
    h->setHard(3);
    EXPECT_EQ(prefs().getInt("mHard", 0), 3);
    EXPECT_EQ(h->enemySpwanF, 2);  // not yet
    h->setF();
    EXPECT_EQ(h->enemySpwanF, 4);
    EXPECT_FLOAT_EQ(h->moneySpwanF, 0.28f);
    h->setHard(4);
    world.step();
    EXPECT_EQ(h->enemySpwanF, 1);
    EXPECT_FLOAT_EQ(h->moneySpwanF, 0.04f);
}

TEST_F(HardSendManagerTest, TheNextCounterSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(HardSendManager::nextHard(1), 2);
    EXPECT_EQ(HardSendManager::nextHard(-1), 0);
    // Adding 1 to INT_MAX would be signed overflow, which is undefined, so the counter stays where
    // it is.
    EXPECT_EQ(HardSendManager::nextHard(INT_MAX), INT_MAX);
    EXPECT_EQ(HardSendManager::nextHard(INT_MIN), INT_MIN + 1);
}

// Scenes from a temporary asset folder: the menu holds the carrier, the cave and the test level are empty.
class HardSendManagerSceneTest : public HardSendManagerTest {
  protected:
    void SetUp() override {
        HardSendManagerTest::SetUp();
        // mkdtemp writes the chosen name over the X's, so the template must be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/bc_assets_XXXXXX";
        assets = ::mkdtemp(tmpl);
        std::filesystem::create_directories(assets + "/scenes");
        std::ofstream(assets + "/scenes/Menu_01.json")
            << R"({"objects": [{"name": "HardSendManager", "components": [{"type": "HardSendManager"}]}]})";
        std::ofstream(assets + "/scenes/Cave_3.json") << R"({"objects": []})";
        std::ofstream(assets + "/scenes/PlayTest.json") << R"({"objects": []})";
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv("BLASTCAVE_ASSET_DIR")) oldAssets = old;
        setenv("BLASTCAVE_ASSET_DIR", assets.c_str(), 1);
    }
    void TearDown() override {
        // An empty oldAssets stands for a variable that was not set, so it is removed again rather
        // than set to an empty string.
        if (oldAssets.empty())
            unsetenv("BLASTCAVE_ASSET_DIR");
        else
            setenv("BLASTCAVE_ASSET_DIR", oldAssets.c_str(), 1);
        std::filesystem::remove_all(assets);
        HardSendManagerTest::TearDown();
    }
    std::string assets;
    std::string oldAssets;
};

TEST_F(HardSendManagerSceneTest, SurvivesIntoACaveAndIsGoneAfterItsFirstFrame) {
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    world.step();
    ASSERT_TRUE(HardSendManager::instance);
    HardSendManager::instance->setHard(2);
    ASSERT_TRUE(world.scenes().loadScene("Cave_3"));
    world.step();  // the scene changes at the end of this frame
    ASSERT_EQ(world.scenes().activeSceneName(), "Cave_3");
    ASSERT_TRUE(HardSendManager::instance);
    // During the cave's first frame the values are readable, and fresh.
    struct Reader : bc::Component {
        // The -1 values cannot come from the table, so a reader that found no carrier would fail
        // the checks below.
        int enemies = -1;
        float money = -1;
        void onFrame() override {
            if (HardSendManager::instance) {
                enemies = HardSendManager::instance->enemySpwanF;
                money = HardSendManager::instance->moneySpwanF;
            }
        }
    };
    // The reader is made after the change of scene, so its first frame is also the cave's first
    // frame.
    auto* reader = world.createObject("reader")->addComponent<Reader>();
    world.step();
    // Counter 2 picks row 2, so the choice made in the menu has reached the cave.
    EXPECT_EQ(reader->enemies, 3);
    EXPECT_FLOAT_EQ(reader->money, 0.20f);
    EXPECT_FALSE(HardSendManager::instance);
}

TEST_F(HardSendManagerSceneTest, TheTestLevelKeepsItAndEveryMenuVisitResetsTheCounter) {
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    world.step();
    HardSendManager::instance->setHard(3);
    ASSERT_TRUE(world.scenes().loadScene("PlayTest"));
    world.step();
    world.step();
    EXPECT_TRUE(HardSendManager::instance);
    EXPECT_EQ(HardSendManager::instance->enemySpwanF, 4);
    ASSERT_TRUE(world.scenes().loadScene("Menu_01"));
    world.step();
    // The surviving carrier had stored 3; creating the menu's own carrier put the counter back to
    // 1.
    EXPECT_EQ(prefs().getInt("mHard", 0), 1);
    EXPECT_EQ(world.findAll<HardSendManager>().size(), 2u);  // the old carrier and the menu's new one
}

}  // namespace
