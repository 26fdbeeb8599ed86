// The game as its Android package runs it: the shared library loaded by a host process that knows
// nothing of the game, through SDL_main.
#include <gtest/gtest.h>

#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

namespace {
// The host program and the library's path make one command prefix, used where the launcher's own
// path goes in the second run of each test.
const std::string kHost = std::string(BLASTCAVE_NATIVE_HOST) + " " + BLASTCAVE_LIB;
const std::string kRoot = std::string(BLASTCAVE_ASSET_DIR) + "/..";
}  // namespace

TEST(NativeLibrary, PlaysAHeadlessRunThroughSdlMainAsTheLauncherDoes) {
    const std::string args =
        "--headless --scene PlayTest --seed 1 --frames 600 --input " + kRoot + "/docs/playtest_route.input";
    // Both runs get the same arguments, so any difference in the closing line comes from the way
    // the game was started.
    RunResult viaLibrary = runGame(args, "", kHost);
    RunResult viaLauncher = runGame(args, "", BLASTCAVE_BIN);
    ASSERT_EQ(viaLibrary.status, 0) << viaLibrary.err;
    ASSERT_EQ(viaLauncher.status, 0) << viaLauncher.err;
    // A prefix test: rfind from position 0 gives 0 only when the line starts with this text. The
    // state value is left to the comparison with the launcher below.
    EXPECT_EQ(lastLine(viaLibrary.out).rfind("frames=600 scene=PlayTest seed=1 state=", 0), 0u)
        << viaLibrary.out;
    EXPECT_EQ(lastLine(viaLibrary.out), lastLine(viaLauncher.out));
}

TEST(NativeLibrary, ABadCommandLineComesBackAsSdlMainsResult) {
    RunResult viaLibrary = runGame("--frames soon", "", kHost);
    RunResult viaLauncher = runGame("--frames soon", "", BLASTCAVE_BIN);
    EXPECT_NE(viaLibrary.status, 0);
    // Equal, not just nonzero: a host that crashed would pass the line above too.
    EXPECT_EQ(viaLibrary.status, viaLauncher.status);
    EXPECT_NE(viaLibrary.err.find("--help"), std::string::npos) << viaLibrary.err;
}
