// The back button (Escape on desktop): during a run it stops the run under a small page (RESUME,
// MENU), on the menu it asks before the game ends. Driven by key events as a player's keys arrive.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterControl.hpp"
#include "menus/flow/PauseMenu.hpp"
#include "menus/flow/QuitConfirm.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"
#include "support/TransitionSteps.hpp"

namespace {

// Runs each test on the game's real scenes. The time scale and the quit request belong to the
// whole process rather than to the world, so they are put back after each test; a run left paused
// would otherwise freeze the tests that follow.
struct BackButton : testworld::WorldTest {

    void SetUp() override {
        bc::Application::resetQuit();
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
    }
    void TearDown() override {
        bc::Time::setTimeScale(1);
        bc::Application::resetQuit();
    }
    // Loads a scene, reports each load error as a failure of its own, and waits until the
    // transition no longer covers the screen, so that keys and clicks sent afterwards reach the
    // scene. A failed ASSERT in here leaves just this helper, not the test that called it.
    void open(const char* scene) {
        ASSERT_TRUE(world.scenes().loadNow(scene));
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        frames(3);
        ASSERT_GE(transition_steps::untilUncovered(world), 0);
    }
};

TEST_F(BackButton, StopsTheRunUnderThePausePageAndBackAgainGoesOn) {
    // Both keys go through the whole round, each on a freshly loaded run.
    for (const char* key : {"escape", "ac_back"}) {
        SCOPED_TRACE(key);
        open("PlayTest");
        GameManager* gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        frames(70);  // the timer has counted a second
        press(key);
        ASSERT_TRUE(shown("PauseCanvas"));
        EXPECT_EQ(bc::Time::timeScale(), 0.f);
        EXPECT_FALSE(gm->ControlCanvas->activeSelf());
        // Two seconds of frames: the clock, the magazine refill and the hero stand still.
        const int time = gm->time;
        const bc::Vec3 at = gm->player->transform().position();
        // The key is held during the pause to show that the hero ignores it, and let go before
        // play goes on so that he does not run off.
        world.service<bc::Input>().push(bc::InputEvent::keyDown("right"));
        frames(120);
        world.service<bc::Input>().push(bc::InputEvent::keyUp("right"));
        EXPECT_EQ(gm->time, time);
        EXPECT_EQ(gm->player->transform().position().x, at.x);
        press(key);
        EXPECT_FALSE(shown("PauseCanvas"));
        EXPECT_EQ(bc::Time::timeScale(), 1.f);
        EXPECT_TRUE(gm->ControlCanvas->activeSelf());
        // At 60 frames a second, 70 frames are a little over one second, enough for the
        // whole-second timer to move on.
        frames(70);
        EXPECT_GT(gm->time, time);
    }
}

TEST_F(BackButton, ResumeGoesOnAndMenuLeavesTheRunForTheMenu) {
    open("PlayTest");
    press("escape");
    click("PauseCanvas/Resume_Button");
    EXPECT_FALSE(shown("PauseCanvas"));
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    // The first pause ended with RESUME, so the run has to be paused again to reach the other
    // button.
    press("escape");
    click("PauseCanvas/Menu_Button");
    EXPECT_EQ(transition_steps::sceneAfterLeaving(world, "PlayTest", 240), "Menu_01");
    // Leaving through the page has to restore the time scale as well, or the menu would stand
    // still.
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    EXPECT_FALSE(bc::Application::quitRequested());
}

TEST_F(BackButton, ARunTheGameLeftIsFoundPausedOnReturn) {
    open("PlayTest");
    // What the event watch notes when the app goes to the background.
    bc::Application::noteLeftFront();
    // The note alone opens nothing; the page appears in the next frame.
    frames(1);
    ASSERT_TRUE(shown("PauseCanvas"));
    EXPECT_EQ(bc::Time::timeScale(), 0.f);
    press("ac_back");
    EXPECT_FALSE(shown("PauseCanvas"));
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
}

TEST_F(BackButton, AnEndedRunKeepsItsEndScreenAndOpensNoPausePage) {
    open("PlayTest");
    GameManager* gm = GameManager::instance.get();
    // Zero health ends the run, which TimeBack confirms before the checks; neither the key nor the
    // app leaving the front may then open the page.
    gm->player->getComponent<CharacterControl>()->HP_NOW(0);
    frames(2);
    ASSERT_TRUE(gm->TimeBack);
    press("escape");
    EXPECT_FALSE(shown("PauseCanvas"));
    bc::Application::noteLeftFront();
    frames(1);
    EXPECT_FALSE(shown("PauseCanvas"));
}

TEST_F(BackButton, OnTheMenuItAsksBeforeTheGameEnds) {
    open("Menu_01");
    press("escape");
    ASSERT_TRUE(shown("QuitCanvas"));
    press("escape");  // back again: no
    EXPECT_FALSE(shown("QuitCanvas"));
    press("ac_back");
    click("QuitCanvas/NO_Button");
    EXPECT_FALSE(shown("QuitCanvas"));
    EXPECT_FALSE(bc::Application::quitRequested());
    press("ac_back");
    // YES only raises the quit request, which the test can read without the process ending.
    click("QuitCanvas/YES_Button");
    EXPECT_TRUE(bc::Application::quitRequested());
}

}  // namespace
