/*
 * Builds five small pages in a test world and checks which page objects and buttons a UI_Manager
 * leaves active. The tests step the world once so the manager opens its first page, then change
 * page through now_uiitem or SetUI and compare the active flags. Visibility goes by MenuID while
 * now_uiitem names one particular page, which is why two pages share an id.
 */
#include "menus/main_menu/UI_Manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "menus/main_menu/UI_Item.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "support/WorldTest.hpp"

namespace {

// Five pages under one parent, each with one button; pages 1 and 3 share an id.
struct Pages : testworld::WorldTest {
    UI_Manager* ui = nullptr;
    bc::GameObject* parent = nullptr;
    std::vector<UI_Item*> pages;
    std::vector<bc::GameObject*> buttons;

    void SetUp() override {
        parent = world.createObject("Screen");
        const int ids[5] = {0, 1, 2, 1, 4};
        for (int i = 0; i < 5; ++i) {
            bc::GameObject* o = world.createObject("Page" + std::to_string(i), parent);
            o->transform().setPosition({float(i), 0, 0});
            auto* p = o->addComponent<UI_Item>();
            p->MenuID = ids[i];
            // Buttons live beside their pages, as in the menu scene.
            buttons.push_back(world.createObject("Button" + std::to_string(i)));
            p->buttons.push_back(buttons.back());
            pages.push_back(p);
        }
        ui = world.createObject("UI_Manager")->addComponent<UI_Manager>();
        // Filled before the first world.step(), so the manager's first frame already sees the full
        // list in page order.
        for (UI_Item* p : pages) ui->uI_Items.push_back(p);
    }
    // Counts a page as shown only when its own flag and its button's are both on.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (size_t i = 0; i < pages.size(); ++i)
            out.push_back(pages[i]->gameObject().activeSelf() && buttons[i]->activeSelf());
        return out;
    }
};

TEST_F(Pages, FirstFrameShowsPageZeroOutsideTheCaves) {
    world.step();
    EXPECT_EQ(ui->now_uiitem(), pages[0]);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Pages, PagesWithTheCurrentIdShowTogetherWithTheirButtons) {
    world.step();
    // Page 3 is chosen, but page 1 also has id 1 and comes up with it; the getter must still
    // return the page passed in, not the first match.
    ui->now_uiitem(pages[3]);
    EXPECT_EQ(ui->now_uiitem(), pages[3]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(parent->activeSelf());
}

TEST_F(Pages, ChoosingTheShownPageAgainDoesNotRunSetUiAgain) {
    world.step();
    ui->now_uiitem(pages[2]);
    pages[4]->gameObject().setActive(true);  // something else showed it meanwhile
    ui->now_uiitem(pages[2]);
    // Another SetUI run would have hidden page 4, since its id 4 differs from the current id 2.
    EXPECT_TRUE(pages[4]->gameObject().activeSelf());
}

TEST_F(Pages, NegativeIdHidesTheWholeScreenAndMakesTheFirstPageCurrent) {
    world.step();
    ui->now_uiitem(pages[4]);
    ui->SetUI(-1, ui->uI_Items);
    EXPECT_FALSE(parent->activeSelf());
    // activeSelf is the page's own flag, so it stays on although the parent is off.
    EXPECT_TRUE(pages[0]->gameObject().activeSelf());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(pages[size_t(i)]->gameObject().activeSelf());
    EXPECT_EQ(ui->now_uiitem(), pages[0]);
}

TEST_F(Pages, AnObjectOnTwoPagesStaysShownWithEither) {
    bc::GameObject* results = world.createObject("Results");
    pages[0]->buttons.push_back(results);
    pages[2]->buttons.push_back(results);
    world.step();
    EXPECT_TRUE(results->activeSelf());
    // Page 0 hides while page 2 shows; hiding must not win for an object that both of them list.
    ui->now_uiitem(pages[2]);
    EXPECT_TRUE(results->activeSelf());
    ui->now_uiitem(pages[4]);
    EXPECT_FALSE(results->activeSelf());
}

TEST_F(Pages, BarsGlideToTheCurrentPagesBarPositions) {
    ui->bar_L = world.createObject("BarL");
    ui->bar_R = world.createObject("BarR");
    pages[1]->L_Bar_POS_W = {-2, 1};
    pages[1]->R_Bar_POS_W = {2, 1};
    world.step();
    ui->now_uiitem(pages[1]);
    world.step();
    // Page 1 sits at x = 1 and its left offset is -2, so the target is -1; one frame covers a
    // tenth of the way from 0, giving -0.1.
    EXPECT_NEAR(ui->bar_L->transform().position().x, 0.1f * (1 - 2), 1e-5);
    for (int i = 0; i < 200; ++i) world.step();
    EXPECT_NEAR(ui->bar_L->transform().position().x, -1, 1e-3);
    EXPECT_NEAR(ui->bar_R->transform().position().x, 3, 1e-3);
    EXPECT_NEAR(ui->bar_R->transform().position().y, 1, 1e-3);
    EXPECT_EQ(pages[1]->L_Bar_POS, bc::Vec2(-1, 1));
}

}  // namespace

namespace {

// Outside the test level the death page's button leads on to the offer page instead of the menu.
TEST_F(Pages, DeathButtonOutsideTheTestLevelOpensTheOfferPage) {
    auto* button = world.createObject("dead_Button")->addComponent<bc::UiButton>();
    ui->dead_Button = &button->gameObject();
    world.step();
    button->onClick.invoke();
    EXPECT_EQ(ui->now_uiitem(), pages[1]);
}

}  // namespace
