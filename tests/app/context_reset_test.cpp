// A phone may take the game's GL context away while it is in the background; SDL then makes a new
// one and sends SDL_RENDER_DEVICE_RESET. Played through the game binary on the offscreen driver: a
// cave with bombs and their screen effects, the context lost and rebuilt half way, and the picture at
// the end the same as a run that kept its context.
#include <gtest/gtest.h>

#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

TEST(ContextReset, ARunThatLosesItsGlContextMidwayEndsOnTheSamePicture) {
    const std::string dir = freshFolder("bc_reset");
    const std::string script = std::string(BLASTCAVE_ASSET_DIR) + "/../tests/golden/cave_throws.input";
    const std::string args = "--headless --scene Cave_1 --seed 5 --frames 200 --size 960x540 --input " + script;
    RunResult kept = runGame(args + " --screenshot " + dir + "/kept.png");
    // --verbose: the renderer's note that it rebuilt everything is an info line of the debug log.
    RunResult lost = runGame(args + " --reset-gl-at 100 --verbose --screenshot " + dir + "/lost.png");
    ASSERT_EQ(kept.status, 0) << kept.err;
    ASSERT_EQ(lost.status, 0) << lost.err;
    EXPECT_NE(lost.err.find("GL context was reset"), std::string::npos) << lost.err;
    EXPECT_EQ(lastLine(lost.out), lastLine(kept.out));
    const std::string a = readText(dir + "/kept.png"), b = readText(dir + "/lost.png");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the picture after the reset differs";
    std::filesystem::remove_all(dir);
}
