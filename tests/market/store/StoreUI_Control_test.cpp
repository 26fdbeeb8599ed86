/*
 * Checks how the store's two panels share the width and how a player leaves the store. ShowIndex
 * names the wide side, 0 for the goods and 1 for the item, and the margins, buttons and contents
 * follow it. Leaving by the close button or a back key starts the scene transition, which loads
 * the menu some frames later. The last test uses no StoreFixture and walks the whole way from the
 * menu and back.
 */
#include "market/store/StoreFixture.hpp"
#include "menus/buttons/ButtonInSence.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "menus/buttons/UIfit.hpp"

namespace {

using StorePanels = StoreFixture;

TEST_F(StorePanels, TheGoodsPanelOpensWideAndTheItemPanelWidensWhenClicked) {
    StoreUI_Control& p = *panels();
    EXPECT_EQ(p.ShowIndex, 0);
    // Both values are margins as shares of the width. The goods panel stops 0.237 short of the
    // right side, at 0.763, just before the item panel starts at 0.77. Widening the item panel
    // swaps the two numbers.
    EXPECT_FLOAT_EQ(p.L_UI->R, 0.237f);
    EXPECT_FLOAT_EQ(p.R_UI->L, 0.77f);
    // The wide panel's own button is off, and the narrow one's is live so that a click there
    // widens it.
    EXPECT_FALSE(p.L_Button->interactable);
    EXPECT_TRUE(p.R_Button->interactable);
    EXPECT_TRUE(find("Main Camera/UICanvas/L_BIG/GoodsList")->activeSelf());
    EXPECT_FALSE(find("Main Camera/UICanvas/R_BIG/Chart")->activeSelf());

    // A click on the narrow item panel (away from its buttons) widens it.
    click(find("Main Camera/UICanvas/R_BIG/R_Small/HaveCaption"));
    EXPECT_EQ(p.ShowIndex, 1);
    frames(1);
    EXPECT_FLOAT_EQ(p.L_UI->R, 0.77f);
    EXPECT_FLOAT_EQ(p.R_UI->L, 0.237f);
    EXPECT_FALSE(p.R_BG_IMG->enabled());
    EXPECT_TRUE(p.L_Button->interactable);
    EXPECT_FALSE(p.R_Button->interactable);
    EXPECT_TRUE(find("Main Camera/UICanvas/R_BIG/Chart")->activeSelf());
    EXPECT_FALSE(find("Main Camera/UICanvas/L_BIG/GoodsList")->activeSelf());

    click(find("Main Camera/UICanvas/L_BIG"));
    EXPECT_EQ(p.ShowIndex, 0);
    EXPECT_TRUE(p.R_BG_IMG->enabled());
    EXPECT_TRUE(find("Main Camera/UICanvas/L_BIG/GoodsList")->activeSelf());
}

TEST_F(StorePanels, CloseGoesBackToTheMenuOnce) {
    StoreUI_Control& p = *panels();
    click(find("Main Camera/UICanvas/TopBar/Close"));
    EXPECT_FALSE(p.Close_Button->interactable);
    EXPECT_TRUE(SceneTransitionManager::instance->loading());
    for (int i = 0; i < 120 && world.scenes().activeSceneName() != "Menu_01"; ++i) frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu_01");
}

TEST_F(StorePanels, TheBackButtonLeavesTheStoreOnceAsTheCloseButtonDoes) {
    StoreUI_Control& p = *panels();
    for (const char* key : {"ac_back", "escape"}) {  // the second press comes during the fade
        press(key);
    }
    EXPECT_FALSE(p.Close_Button->interactable);
    EXPECT_TRUE(SceneTransitionManager::instance->loading());
    // Counts changes of the scene's name and runs all 240 frames instead of stopping at the menu,
    // so a further change after the arrival would show as well.
    int loads = 0;
    std::string last = world.scenes().activeSceneName();
    for (int i = 0; i < 240; ++i) {
        frames(1);
        if (world.scenes().activeSceneName() != last) ++loads;
        last = world.scenes().activeSceneName();
    }
    EXPECT_EQ(last, "Menu_01");
    EXPECT_EQ(loads, 1);
}

}  // namespace

namespace {

// From the menu's store button into the store and out through its close button, as a player goes.
using StoreRoute = testworld::WorldTest;

TEST_F(StoreRoute, FromTheMenuIntoTheStoreAndBack) {
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    // Steps until the scene is active, for at most 600 frames, and reports whether it got there,
    // so a stuck transition fails the test instead of hanging it.
    auto until = [&](const char* scene) {
        for (int i = 0; i < 600 && world.scenes().activeSceneName() != scene; ++i) world.step();
        return world.scenes().activeSceneName() == scene;
    };
    for (int i = 0; i < 60; ++i) world.step();
    auto* menu = world.findFirst<UI_Manager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Store_Button);
    // Runs the button's handler directly, with no pointer involved, so this test does not depend
    // on the screen layout.
    menu->Store_Button->onClick.Invoke();
    ASSERT_TRUE(until("StoreMenu"));
    for (int i = 0; i < 60; ++i) world.step();
    auto* panels = world.findFirst<StoreUI_Control>();
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(world.findFirst<CardStoreDataManager>()->selected(), nullptr) << "the market's items are there";
    panels->Close_Button->onClick.invoke();
    EXPECT_TRUE(until("Menu_01"));
    EXPECT_EQ(world.faultCount(), 0u);
}

}  // namespace
