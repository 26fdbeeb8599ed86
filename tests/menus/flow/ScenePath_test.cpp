// One scripted run through the shipped scenes: logo, title, menu, the test level, death, menu.
#include <gtest/gtest.h>

#include "menus/MenuFixture.hpp"
#include "app/GameProcess.hpp"
#include "characters/CharacterControl.hpp"
#include "menus/flow/LogoSceneChange.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"
#include "run/PlayerGameCounter.hpp"
#include "support/TransitionSteps.hpp"

namespace {

class ScenePathTest : public MenuFixture {
  protected:
    // Frames until the active scene is name (or limit frames).
    int until(const std::string& name, int limit) {
        int n = 0;
        while (active() != name && n < limit) {
            world.step();
            ++n;
        }
        return n;
    }
};

TEST_F(ScenePathTest, LogoTitleMenuTestLevelDeathAndBackToTheMenu) {
    boot();
    ASSERT_EQ(active(), "Logo");
    // The title waits for the logo animation: about 2.8 s.
    const int logoFrames = until("Face_01", 600);
    ASSERT_EQ(active(), "Face_01");
    EXPECT_GE(logoFrames, 165);
    EXPECT_LE(logoFrames, 180);

    // A key held from the title's first frame counts only after half a second, and then at once.
    input().push(bc::InputEvent::keyDown("space"));
    int held = 0;
    while (!SceneTransitionManager::instance->loading() && held < 100) {
        world.step();
        ++held;
    }
    EXPECT_GE(held, 30);
    EXPECT_LE(held, 33);
    input().push(bc::InputEvent::keyUp("space"));
    EXPECT_LE(until("Menu_01", 60), 16);

    frames(20);
    tap("Pages/Main/Start_Button");
    tap("Pages/PlayMode/play_TEST_Button");
    EXPECT_EQ(PlayerGameCounter::instance->count, 1);
    EXPECT_LE(until("PlayTest", 300), 170);
    ASSERT_EQ(active(), "PlayTest");

    frames(10);
    input().push(bc::InputEvent::keyDown("f8"));
    world.step();
    input().push(bc::InputEvent::keyUp("f8"));
    ASSERT_TRUE(GameManager::instance);
    bc::GameObject* end = GameManager::instance->EndCanvas.get();
    ASSERT_NE(end, nullptr);
    for (int i = 0; i < 3000 && !end->activeInHierarchy(); ++i) world.step();
    ASSERT_TRUE(end->activeInHierarchy());
    frames(5);
    // The death page's button, while the game still eases back from the slow motion.
    bc::GameObject* dead = world.find("EndCanvas/DeadPage/dead_Button");
    ASSERT_NE(dead, nullptr);
    EXPECT_LT(bc::Time::timeScale(), 1.0f);
    const bc::ScreenRect r = world.service<bc::UiSystem>().screenRectOf(*dead->getComponent<bc::UiRect>());
    tapFraction({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
    EXPECT_LE(until("Menu_01", 60), 20);
    ASSERT_EQ(active(), "Menu_01");
    EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
    // The menu works again: a page change.
    frames(20);
    tap("Pages/Main/settingButton");
    EXPECT_EQ(pageIndex(), 1);
}

// Into a cave and out through its end screen: the cave opens under the block, which then fades,
// and the way out (death page, offer page, no) fades it in again before the menu. The caves have
// no debug key: the player's hit points go to 0 as a hazard would take them.
TEST_F(ScenePathTest, MenuCaveDeathAndBackToTheMenuThroughTheFades) {
    boot();
    until("Face_01", 600);
    frames(40);
    input().push(bc::InputEvent::keyDown("space"));
    world.step();
    input().push(bc::InputEvent::keyUp("space"));
    ASSERT_LE(until("Menu_01", 60), 20);
    ASSERT_GE(transition_steps::untilUncovered(world), 0);
    tap("Pages/Main/Start_Button");
    tap("Pages/PlayMode/play_CAVE_Button");
    for (int i = 0; i < 300 && active().rfind("Cave_", 0) != 0; ++i) world.step();
    ASSERT_EQ(active().rfind("Cave_", 0), 0u) << active();

    EXPECT_TRUE(transition_steps::covered()) << "the cave's first frame is under the block";
    const int fade = transition_steps::untilUncovered(world);
    EXPECT_GE(fade, 10);
    EXPECT_LE(fade, 20);

    ASSERT_TRUE(GameManager::instance && GameManager::instance->player);
    GameManager::instance->player->getComponent<CharacterControl>()->HP_NOW(0);
    bc::GameObject* end = GameManager::instance->EndCanvas.get();
    for (int i = 0; i < 3000 && !end->activeInHierarchy(); ++i) world.step();
    ASSERT_TRUE(end->activeInHierarchy());
    auto tapUi = [&](const char* path) {
        bc::GameObject* o = world.find(path);
        ASSERT_NE(o, nullptr) << path;
        const bc::ScreenRect r = world.service<bc::UiSystem>().screenRectOf(*o->getComponent<bc::UiRect>());
        tapFraction({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
    };
    tapUi("EndCanvas/DeadPage/dead_Button");
    ASSERT_TRUE(shown("EndCanvas/AdsPage"));
    EXPECT_FALSE(transition_steps::covered()) << "the offer page stays in the run";
    const std::string cave = active();
    tapUi("EndCanvas/AdsPage/WatchAds_NO_Button_deadUI");
    EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
    EXPECT_TRUE(transition_steps::covered()) << "the block fades in over the end screen";
    EXPECT_EQ(active(), cave) << "not at once";
    EXPECT_EQ(transition_steps::sceneAfterLeaving(world, cave, 60), "Menu_01");
    EXPECT_TRUE(transition_steps::covered()) << "the menu opens under the block";
    EXPECT_GE(transition_steps::untilUncovered(world), 10);
    tap("Pages/Main/settingButton");
    EXPECT_EQ(pageIndex(), 1) << "the menu answers again";
}

}  // namespace

namespace {

// The same path through the game binary with the script the README gives.
TEST(ScenePathBinary, TheScriptedPathEndsInTheMenuThroughTheTestLevel) {
    const std::string script = std::string(BLASTCAVE_ASSET_DIR) + "/../docs/menu_path.input";
    struct Stop {
        int frames;
        const char* scene;
    };
    const Stop stops[] = {{200, "Face_01"}, {300, "Menu_01"}, {600, "PlayTest"}, {1000, "Menu_01"}};
    for (const Stop& s : stops) {
        gametest::RunResult r = gametest::runGame("--headless --seed 3 --frames " + std::to_string(s.frames) +
                                                  " --input " + script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(gametest::lastLine(r.out).find(std::string(" scene=") + s.scene + " "), std::string::npos)
            << gametest::lastLine(r.out);
    }
}

}  // namespace

namespace {

// The whole path through a cave with the game binary, by playing: the menu's cave button, a dig
// down and a wait in the boss room until the hero dies (the idle bot's recorded run), and the death
// page's and offer page's buttons.
TEST(ScenePathBinary, TheScriptedPathThroughACaveDiesAndEndsInTheMenu) {
    const std::string script = std::string(BLASTCAVE_ASSET_DIR) + "/../docs/menu_cave.input";
    struct Stop {
        int frames;
        const char* scene;
    };
    const Stop stops[] = {{2000, "Cave_"}, {10190, "Cave_"}, {10300, "Menu_01 "}};
    for (const Stop& s : stops) {
        gametest::RunResult r = gametest::runGame("--headless --seed 18 --frames " + std::to_string(s.frames) +
                                                  " --input " + script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(gametest::lastLine(r.out).find(std::string(" scene=") + s.scene), std::string::npos)
            << gametest::lastLine(r.out);
    }
}

}  // namespace

namespace {

// Reached by playing: the route bot's keys from the spawn up to the shelf, then left into the door.
TEST(ScenePathBinary, TheTestLevelsDoorAtTheEndOfTheShelfLeadsToTheMenu) {
    const std::string script = std::string(BLASTCAVE_ASSET_DIR) + "/../docs/menu_door.input";
    struct Stop {
        int frames;
        const char* scene;
    };
    const Stop stops[] = {{870, "PlayTest"}, {1040, "Menu_01"}, {1100, "Menu_01"}};
    for (const Stop& s : stops) {
        gametest::RunResult r = gametest::runGame("--headless --scene PlayTest --seed 1 --frames " +
                                                  std::to_string(s.frames) + " --input " + script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(gametest::lastLine(r.out).find(std::string(" scene=") + s.scene + " "), std::string::npos)
            << gametest::lastLine(r.out);
    }
}

}  // namespace
