/*
 * Checks how the logo scene hands over to the title scene, or to the menu when there is no title.
 * Scenes are small JSON files in a temporary asset folder, and the scene manager's active scene
 * name shows the outcome after some frames.
 */
#include "menus/flow/LogoSceneChange.hpp"

#include <gtest/gtest.h>

#include "menus/SceneFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "support/WorldTest.hpp"

namespace {

class LogoTest : public WithSceneFolder, public testworld::WorldTest {
  protected:
    void SetUp() override {
        assets.scene("Logo",
                     R"({"objects": [{"name": "Logo", "components": [{"type": "LogoSceneChange"}]}]})");
        assets.scene("Menu_01", R"({"objects": []})");
    }
};

TEST_F(LogoTest, TheTitleWaitsForTheLogoToHaveBeenShown) {
    assets.scene("Face_01", R"({"objects": []})");
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    for (int i = 0; i < 30; ++i) world.step();
    EXPECT_EQ(world.scenes().activeSceneName(), "Logo");  // loaded and held
    // Sets by hand the flag that the held title waits for; until then any number of frames leaves
    // the logo up.
    world.findFirst<LogoSceneChange>()->change = true;
    world.step();
    world.step();
    EXPECT_EQ(world.scenes().activeSceneName(), "Face_01");
}

TEST_F(LogoTest, WithoutATitleTheMenuOpens) {
    // Face_01 was not written here, so Menu_01 opens without the flag, and the log has to name the
    // scene that was not found.
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    for (int i = 0; i < 5; ++i) world.step();
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu_01");
    bool logged = false;
    for (const std::string& l : bc::recentLogLines())
        logged = logged || l.find("Face_01") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
