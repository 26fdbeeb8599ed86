/*
 * Plays the test level through its real scenes, sending keys and clicks to the input service and
 * reading the results from the labels and pages on screen. SetUp loads the managers and the level,
 * and each test then steps frames until the run reaches the state it needs. The tests follow a
 * hit, a death and the way back to the menu, HUD clicks against throws, and a bomb stock that
 * empties and fills again through the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bombs/BoomBase.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/spawning/SpwanEnemy.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/DigitalGlitch.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "run/EndUIData_Manager.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"
#include "support/TransitionSteps.hpp"

namespace {

// A run of the test level as a player has it: the logo's managers first, then the level, driven
// through the input service.
struct PlayTestRun : testworld::WorldTest {
    bc::Input& in = world.service<bc::Input>();
    GameManager* gm = nullptr;

    void SetUp() override {
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        ASSERT_TRUE(world.scenes().loadNow("PlayTest"));
        // Loading can report success and still leave errors behind. Each is added as a failure
        // without stopping, so one run lists them all.
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        frames(2);
    }
    // The time scale is set through a static call, not on this world. A test that fails during
    // slow motion must not leave its slowed time behind.
    void TearDown() override {
        bc::Time::setTimeScale(1);
    }
    // The release is queued only after the step, so the key is down for one whole frame and comes
    // up in the next.
    void press(const char* key) {
        in.push(bc::InputEvent::keyDown(key));
        world.step();
        in.push(bc::InputEvent::keyUp(key));
    }
    // The path must name an existing object that carries a UiText, as neither lookup is checked.
    std::string label(const char* path) { return world.find(path)->getComponent<bc::UiText>()->text; }
};

TEST_F(PlayTestRun, HudShowsTheRunAndTheTimerCounts) {
    EXPECT_EQ(label("UICanvas/Counters/HP_Text"), std::to_string(gm->player->getComponent<CharacterControl>()->HP_MAX));
    EXPECT_EQ(label("UICanvas/Counters/BOMB_Text"), std::to_string(gm->BombNum_MAX));
    EXPECT_EQ(label("UICanvas/Counters/MyBomb_Text"), "100");
    EXPECT_FALSE(shown("EndCanvas"));
    EXPECT_TRUE(shown("ControlCanvas"));
    // With the two frames of SetUp this is just over two seconds, so the timer reads 2 with a wide
    // margin before 3.
    frames(125);
    EXPECT_EQ(label("UICanvas/Timer/TIMER_Text"), "00:00:02");
    EXPECT_EQ(world.faultCount(), 0u);
}

// An enemy's bomb going off beside the hero: a hit point less, a spray of blood at the hero and
// the screen glitch, which eases back.
TEST_F(PlayTestRun, AHitOnTheHeroSpraysBloodAndGlitchesTheScreen) {
    // Removes the spawner, so that enemies it would create cannot add hits of their own to the
    // single point expected below.
    world.destroy(&world.findFirst<SpwanEnemy>()->gameObject());
    frames(60);
    CharacterControl* hero = gm->player->getComponent<CharacterControl>();
    const bc::Vec3 at = hero->transform().position();
    const bc::GameObject* tmpl = bc::TemplateLibrary::get().find("EnemyBomb");
    ASSERT_NE(tmpl, nullptr);
    bc::GameObject* bomb = world.instantiate(*tmpl, at + bc::Vec3(0.8f, 0.4f, 0));
    // Thrown by nobody, it hurts every side.
    ASSERT_NE(bomb->getComponent<BoomBase>(), nullptr);
    const int hp = hero->HP_NOW();
    bc::GameObject* blood = nullptr;
    float glitch = 0;
    // Waits up to ten seconds for the bomb to go off. The highest glitch is kept on the way
    // because the effect eases back and could be weaker by the time it is read.
    for (int i = 0; i < 600 && !blood; ++i) {
        frames(1);
        blood = world.find("EnemyBlood");
        glitch = std::max(glitch, gm->digitalGlitch->intensity);
    }
    ASSERT_NE(blood, nullptr) << "no blood";
    EXPECT_EQ(hero->HP_NOW(), hp - 1);
    EXPECT_LT((blood->transform().position() - hero->transform().position()).length(), 1.5f);
    EXPECT_GT(glitch, 0.3f);
    frames(120);
    EXPECT_LT(gm->digitalGlitch->intensity, 0.01f);
}

// Killed by the debug key: slow motion, the controls go, the death page opens with the count-up,
// and its button returns to the menu at normal speed.
TEST_F(PlayTestRun, DeathShowsTheEndScreenAndItsButtonLeavesAtNormalSpeed) {
    // One second of play, which is what the results page must later show as 00:00:01.
    frames(60);
    press("f8");
    CharacterControl* player = gm->player->getComponent<CharacterControl>();
    EXPECT_EQ(player->HP_NOW(), 0);
    frames(1);
    EXPECT_FALSE(gm->player->activeSelf());
    EXPECT_FALSE(shown("UICanvas"));
    EXPECT_FALSE(shown("ControlCanvas"));
    EXPECT_LT(bc::Time::timeScale(), 0.1f);
    EXPECT_FALSE(shown("EndCanvas")) << "not before 0.7 s of game time";

    int f = 0;
    while (!shown("EndCanvas") && f++ < 600) world.step();
    ASSERT_TRUE(shown("EndCanvas"));
    EXPECT_LT(bc::Time::timeScale(), 1.f) << "opens while time is still slowed";
    EXPECT_TRUE(shown("EndCanvas/DeadPage"));
    EXPECT_TRUE(shown("EndCanvas/Results"));
    EXPECT_FALSE(shown("EndCanvas/NoBombPage"));
    // Gives the count-up half a second of frames to reach its final numbers.
    frames(30);
    EXPECT_EQ(label("EndCanvas/Results/Stone_Text"), "0");
    EXPECT_EQ(label("EndCanvas/Results/Timer_Text"), "00:00:01");
    // No bomb was thrown, and the reward is half the throws plus one: 0 / 2 + 1 = 1.
    EXPECT_EQ(label("EndCanvas/Results/Bomb_Text"), "+1");

    // If time were already back to normal, the check after the click would pass without the button
    // doing anything.
    ASSERT_LT(bc::Time::timeScale(), 1.f) << "still easing back when the player leaves";
    click("EndCanvas/DeadPage/dead_Button");
    EXPECT_EQ(bc::Time::timeScale(), 1.f) << "before the fade, which waits in game time";
    EXPECT_TRUE(transition_steps::covered()) << "the block fades in over the end screen";
    EXPECT_EQ(transition_steps::sceneAfterLeaving(world, "PlayTest", 60), "Menu_01");
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    EXPECT_EQ(world.faultCount(), 0u);
}

// The mouse throws towards the pointer, but not when it presses the HUD: a skill button opens its
// prompt and throws nothing, a press on empty cave throws one bomb.
TEST_F(PlayTestRun, AClickOnAHudButtonThrowsNothingAndOneOnTheCaveThrows) {
    // A negative result means the block never cleared, so the test stops here instead of clicking
    // on a covered screen.
    ASSERT_GE(transition_steps::untilUncovered(world), 0);
    frames(30);
    const int thrown = gm->PlayerFireBombNum;
    click("UICanvas/StackBomb_Skill");
    EXPECT_EQ(gm->PlayerFireBombNum, thrown);
    EXPECT_TRUE(shown("EndCanvas/SkillPage")) << "the click reached the button";
    // Declining the prompt must not count as a throw either, and must leave time at normal speed
    // for the throw below.
    click("EndCanvas/SkillPage/NO_Button_BombSkillUI");
    EXPECT_EQ(gm->PlayerFireBombNum, thrown);
    ASSERT_EQ(bc::Time::timeScale(), 1.f);

    // Press and release go into separate steps, so the button is seen held for a frame. The point
    // is given in fractions of the screen, on a spot without a HUD button.
    in.push(bc::InputEvent::mouseDown(0, 0.5f, 0.4f));
    world.step();
    in.push(bc::InputEvent::mouseUp(0, 0.5f, 0.4f));
    world.step();
    EXPECT_EQ(gm->PlayerFireBombNum, thrown + 1);
}

TEST_F(PlayTestRun, EmptyStockWaitsOnTheOutOfBombsPageUntilBombsArrive) {
    frames(70);
    // Loads the whole save and changes one field, so that writing it back keeps the rest of the
    // player's data.
    SaveData d = Save::instance->mLoad();
    d.MyBombNum = 0;
    ASSERT_TRUE(Save::instance->mSave(d));
    frames(1);
    EXPECT_FALSE(gm->player->activeSelf());
    EXPECT_TRUE(shown("EndCanvas/NoBombPage"));
    EXPECT_FALSE(shown("EndCanvas/Results"));
    EXPECT_FALSE(shown("ControlCanvas"));
    EXPECT_EQ(label("UICanvas/Counters/MyBomb_Text"), "0");
    frames(120);
    // Read after two seconds on the page, so any last tick around the stop is already included.
    const int stoppedTime = gm->time;
    d.MyBombNum = 50;
    ASSERT_TRUE(Save::instance->mSave(d));
    frames(1);
    EXPECT_TRUE(gm->player->activeSelf());
    EXPECT_FALSE(shown("EndCanvas"));
    EXPECT_TRUE(shown("ControlCanvas"));
    frames(120);
    // Two seconds pass after the return, but the timer may lose part of one while it starts again,
    // so a gain of one or two is right.
    EXPECT_GE(gm->time, stoppedTime + 1) << "the timer counts again from the return";
    EXPECT_LE(gm->time, stoppedTime + 2);
}

}  // namespace
