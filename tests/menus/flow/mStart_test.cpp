#include "menus/flow/mStart.hpp"

#include <gtest/gtest.h>

#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "support/TransitionSteps.hpp"
#include "support/WorldTest.hpp"

namespace {

// The real title scene: a key held from its first frame is ignored for half a second, then the
// same held key opens the menu, once.
using TitleScreen = testworld::WorldTest;

TEST_F(TitleScreen, AKeyHeldFromTheStartCountsOnlyAfterHalfASecond) {
    ASSERT_TRUE(world.scenes().loadNow("Face_01"));
    world.service<bc::Input>().push(bc::InputEvent::keyDown("space"));
    SceneTransitionManager* transition = SceneTransitionManager::instance.get();
    ASSERT_NE(transition, nullptr);
    mStart* title = world.findFirst<mStart>();
    ASSERT_NE(title, nullptr);
    // Half a second of game time is 30 frames; the first frame starts the wait.
    for (int i = 0; i < 29; ++i) {
        world.step();
        ASSERT_FALSE(transition->loading()) << "frame " << i;
    }
    int frames = 29;
    while (!transition->loading() && frames < 40) {
        world.step();
        ++frames;
    }
    EXPECT_TRUE(transition->loading());
    EXPECT_LE(frames, 32);
    EXPECT_FALSE(title->start) << "the key is taken once";
    EXPECT_EQ(transition_steps::sceneAfterLeaving(world, "Face_01"), "Menu_01");
}

}  // namespace
