// The game binary as a player or CI starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

// runGame gives each run an empty data folder, so the second can't pick up a save from the first.
// The compared line holds the frame count, scene, seed and state hash.
TEST(Headless, SameSeedGivesSameStateLine) {
    RunResult a = runGame("--headless --frames 30 --seed 5");
    RunResult b = runGame("--headless --frames 30 --seed 5");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(lastLine(a.out), lastLine(b.out));
    EXPECT_EQ(lastLine(a.out).rfind("frames=30 scene=", 0), 0u) << a.out;
    EXPECT_NE(lastLine(a.out).find(" seed=5 state="), std::string::npos) << a.out;
}

TEST(Headless, SameSeedAndInputGiveSameStateAndInputChangesIt) {
    std::string dir = std::filesystem::temp_directory_path().string();
    std::string script = dir + "/bc_headless_input.txt";
    std::string still = dir + "/bc_headless_still.txt";
    {
        // Holds d from frame 0 to 50 with space pressed from 20 to 22, then touches from 55 to 57,
        // all within the 90 frames.
        FILE* f = fopen(script.c_str(), "w");
        fputs(
            "0 key_down d\n20 key_down space\n22 key_up space\n50 key_up d\n55 touch_down 1 0.3 0.4\n57 "
            "touch_up 1\n",
            f);
        fclose(f);
        FILE* g = fopen(still.c_str(), "w");
        // A script with a comment and no events, so the third run differs from the others in its
        // events alone.
        fputs("# nothing pressed\n", g);
        fclose(g);
    }
    std::string args = "--headless --frames 90 --seed 9 --scene PlayTest --input ";
    RunResult a = runGame(args + script);
    RunResult b = runGame(args + script);
    RunResult c = runGame(args + still);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(lastLine(a.out), lastLine(b.out));
    // Without this check, a game that ignored its input script would pass the comparison above.
    EXPECT_NE(lastLine(a.out), lastLine(c.out));
    EXPECT_NE(runGame(args + dir + "/bc_no_such_input.txt").status, 0);
    std::filesystem::remove(script);
    std::filesystem::remove(still);
}

// Covers a scene that doesn't exist, an option without its value and an unknown option. Only the
// exit status is checked here, not the message.
TEST(Headless, UnknownSceneAndBadOptionsExitNonZero) {
    RunResult a = runGame("--headless --frames 1 --scene NoSuchScene");
    EXPECT_NE(a.status, 0);
    RunResult b = runGame("--headless --frames");
    EXPECT_NE(b.status, 0);
    RunResult c = runGame("--bogus");
    EXPECT_NE(c.status, 0);
}
