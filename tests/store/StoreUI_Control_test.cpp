/*
 * Drives the store's two side panels and its close button with clicks and checks the state they
 * leave. ShowIndex tells which panel is wide, and the anchors, buttons, background and inner lists
 * have to agree with it. Closing goes through the scene transition, so the menu arrives only some
 * frames later.
 */
#include "StoreFixture.hpp"
#include "menus/SceneTransitionManager.hpp"
#include "menus/UIfit.hpp"

namespace {

using StorePanels = StoreFixture;

TEST_F(StorePanels, TheGoodsPanelOpensWideAndTheItemPanelWidensWhenClicked) {
    StoreUI_Control& p = *panels();
    EXPECT_EQ(p.ShowIndex, 0);
    // The two numbers trade places with the wide panel: 0.237 and 0.77 at index 0, 0.77 and 0.237
    // at index 1.
    EXPECT_FLOAT_EQ(p.L_UI->R, 0.237f);
    EXPECT_FLOAT_EQ(p.R_UI->L, 0.77f);
    // Only the button of the narrow panel can be pressed.
    EXPECT_FALSE(p.L_Button->interactable);
    EXPECT_TRUE(p.R_Button->interactable);
    EXPECT_TRUE(find("Main Camera/UICanvas/L_BIG/GoodsList")->activeSelf());
    EXPECT_FALSE(find("Main Camera/UICanvas/R_BIG/Chart")->activeSelf());

    // A click on the narrow item panel (away from its buttons) widens it.
    click(find("Main Camera/UICanvas/R_BIG/R_Small/HaveCaption"));
    EXPECT_EQ(p.ShowIndex, 1);
    // The index is checked right after the click, the anchors one frame later.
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
    // A disabled button keeps a second click from asking for another load while this one runs.
    EXPECT_FALSE(p.Close_Button->interactable);
    EXPECT_TRUE(SceneTransitionManager::instance->loading());
    // Waits at most 120 frames, so a load that never ends fails below.
    for (int i = 0; i < 120 && world.scenes().activeSceneName() != "Menu_01"; ++i) frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu_01");
}

}  // namespace
