// Every level scene is set up the way its run needs: the end screen has the five pages that the
// run and the prompts address by number, and its page manager stays active with the canvas closed.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterControl.hpp"
#include "menus/main_menu/UI_Item.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "run/GameManager.hpp"
#include "run/PlayerGameCounter.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

// Climbs the parent links from b's own parent, so an object never counts as its own ancestor, and
// a root object yields false at once.
bool isAncestor(const bc::GameObject& a, const bc::GameObject& b) {
    for (const bc::Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

// Loads each scene of the project into a world of its own, made inside the loop so that nothing
// carries over, and takes the ones with a run manager as levels.
TEST(RunScenes, EveryLevelSceneHasAFivePageEndScreenOnAnActiveHost) {
    testworld::QuietLog quiet;
    TempDataFolder dir;
    int levels = 0;
    for (const std::string& name : bc::ProjectSettings::get().scenes()) {
        SCOPED_TRACE(name);
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow(name));
        world.step();
        GameManager* gm = GameManager::instance.get();
        // The instance is global, so a manager counts only if it belongs to this world. Scenes
        // without one are skipped and not counted as levels.
        if (!gm || &gm->world() != &world) continue;
        ++levels;
        ASSERT_TRUE(gm->UI_Manager) << "the end screen's page manager";
        ASSERT_TRUE(gm->EndCanvas);
        UI_Manager& ui = *gm->UI_Manager;
        // Five is the minimum; any further pages go through the same checks below.
        ASSERT_GE(ui.uI_Items.size(), 5u);
        for (size_t i = 0; i < ui.uI_Items.size(); ++i) {
            ASSERT_TRUE(ui.uI_Items[i]) << "page " << i;
            EXPECT_TRUE(isAncestor(*gm->EndCanvas, ui.uI_Items[i]->gameObject())) << "page " << i;
        }
        // The manager needs its whole parent chain active, while the canvas must itself be
        // switched off. Both can hold only if the manager sits outside the canvas.
        EXPECT_TRUE(ui.gameObject().activeInHierarchy());
        EXPECT_FALSE(gm->EndCanvas->activeSelf());
        EXPECT_FALSE(isAncestor(*gm->EndCanvas, ui.gameObject())) << "it must run while the canvas is closed";
    }
    // Without this the test would pass with every scene skipped and nothing checked.
    EXPECT_GE(levels, 1);
}

TEST(RunScenes, RunCounterOutlivesSceneChangesAndASecondOneStartsAtZero) {
    testworld::QuietLog quiet;
    TempDataFolder dir;
    bc::World world;
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    ASSERT_TRUE(PlayerGameCounter::instance);
    PlayerGameCounter* first = PlayerGameCounter::instance.get();
    // A counter made anew starts at 0, so 3 shows that the old object and its value came through
    // the load.
    first->count = 3;
    ASSERT_TRUE(world.scenes().loadNow("PlayTest"));
    world.step();
    // Stops the test here if the object was replaced, before first is read again.
    ASSERT_EQ(PlayerGameCounter::instance.get(), first);
    EXPECT_EQ(first->count, 3);
    // The newer counter takes over the instance even though the first one was still registered.
    PlayerGameCounter* second = world.createObject("Counter")->addComponent<PlayerGameCounter>();
    EXPECT_EQ(PlayerGameCounter::instance.get(), second);
    EXPECT_EQ(second->count, 0);
}

}  // namespace

namespace {

// A cave is a run from its first frame to its end screen: the death page opens and, outside the
// test level, its button leads on to the offer page.
TEST(RunScenes, ACaveRunEndsOnItsDeathPage) {
    testworld::QuietLog quiet;
    TempDataFolder dir;
    bc::World world;
    // Logo goes first because it brings the run counter, which stays alive into the cave.
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    ASSERT_TRUE(world.scenes().loadNow("Cave_1"));
    for (int i = 0; i < 10; ++i) world.step();
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm && gm->player);
    EXPECT_TRUE(world.find("UICanvas")->activeSelf());
    gm->player->getComponent<CharacterControl>()->HP_NOW(0);
    // The canvas opens some frames after the hit points reach 0. The wait ends at the first frame
    // that shows it, or after 300 frames, and the next line tells the two apart.
    for (int i = 0; i < 300 && !gm->EndCanvas->activeSelf(); ++i) world.step();
    ASSERT_TRUE(gm->EndCanvas->activeSelf());
    EXPECT_TRUE(world.find("EndCanvas/DeadPage")->activeInHierarchy());
    EXPECT_FALSE(gm->UICanvas->activeSelf());
    bc::GameObject* dead = world.find("EndCanvas/DeadPage/dead_Button");
    ASSERT_NE(dead, nullptr);
    dead->getComponent<bc::UiButton>()->onClick.invoke();
    // No frame is stepped after the click handler, so the page has to open within the call itself.
    EXPECT_TRUE(world.find("EndCanvas/AdsPage")->activeInHierarchy());
    EXPECT_TRUE(world.find("EndCanvas/AdsPage/WatchADS_StoneToMoney")->activeInHierarchy());
    // The offer page belongs to the cave's own end screen, so no scene change may have happened
    // yet.
    EXPECT_EQ(world.scenes().activeSceneName(), "Cave_1");
    EXPECT_EQ(world.faultCount(), 0u);
}

}  // namespace
