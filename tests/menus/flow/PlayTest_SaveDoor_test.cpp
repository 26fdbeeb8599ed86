/*
 * Steps a small room frame by frame to check that a door reacts to the player's box alone and then
 * leads to the menu through the block's fade. The fixture writes the room and an empty menu into
 * the test's asset folder, loads the room and runs one frame before the test body starts. The test
 * then moves the player onto the door and follows the door's flag, the control canvas and the
 * active scene.
 */
#include "menus/flow/PlayTest_SaveDoor.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "menus/SceneFolder.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace {

// A floorless room: the run manager, a player box, the control canvas, the door and a transition.
const char* kRoom = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "player": "Player", "playerLayer": ["Player"],
                                          "ControlCanvas": "ControlCanvas"}]},
  {"name": "Player", "layer": "Player", "position": [-6, 0, 0], "components": [{"type": "BoxCollider2D"}]},
  {"name": "Other", "layer": "Enemy", "position": [4, 0, 0], "components": [{"type": "BoxCollider2D"}]},
  {"name": "ControlCanvas"},
  {"name": "Door", "position": [4, 0, 0], "components": [{"type": "PlayTest_SaveDoor"}]},
  {"name": "Overlay", "active": false, "components": [{"type": "Canvas"}], "children": [
    {"name": "Block", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
  {"name": "Transition", "components": [{"type": "SceneTransitionManager", "Block": "Overlay/Block"}]}
]})";

class DoorTest : public WithSceneFolder, public testworld::WorldTest {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(std::string(BLASTCAVE_ASSET_DIR) + "/project.json",
                                   assets.path() + "/project.json");
        assets.scene("Room", kRoom);
        assets.scene("Menu_01", R"({"objects": []})");
        ASSERT_TRUE(world.scenes().loadNow("Room"));
        // ADD_FAILURE records an error and goes on, so one run reports all the load errors.
        for (auto& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        world.step();
    }
};

TEST_F(DoorTest, OnlyThePlayerOpensItAndItLeadsToTheMenuOnce) {
    auto* door = world.findFirst<PlayTest_SaveDoor>();
    bc::GameObject* controls = world.find("ControlCanvas");
    // Something else on the door does nothing.
    for (int i = 0; i < 5; ++i) world.step();
    EXPECT_FALSE(door->end);
    world.find("Player")->transform().setPosition({4, 0, 0});
    world.step();
    world.step();
    EXPECT_TRUE(door->end);
    EXPECT_FALSE(controls->activeSelf());
    // Still standing on it while the block fades in: nothing runs again.
    controls->setActive(true);
    int frames = 0;
    while (world.scenes().activeSceneName() == "Room" && frames < 60) {
        world.step();
        ++frames;
        // controls belongs to the room, so the loop must leave before reading it once the step has
        // changed the scene.
        if (world.scenes().activeSceneName() != "Room") break;
        EXPECT_TRUE(controls->activeSelf());
    }
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu_01");
    // The loop's 60 is just a stop against hanging; this is the real bound on how long the fade
    // and the load may take.
    EXPECT_LE(frames, 16);
}

}  // namespace
