// Played in a real window on a virtual X display: a recording made by playing there replays
// headless to the state the window ended in. Slow (a virtual display and 4 s of play), so it carries
// the "long" label: `ctest -LE long` leaves it out of a quick run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

TEST(Replay, RecordingFromARealWindowReplaysHeadlessToTheSameState) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs Xvfb and xdotool to play in a real window; not installed here";
    std::string dir = freshFolder("bc_window");
    // A virtual X display, the game in a window on it, and a player's keys and clicks sent through
    // the X server while it runs (4 s at 60 frames per second).
    std::string script =
        "set -u\ncd " + dir +
        "\n"
        "Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>display.txt 2>/dev/null &\n"
        "xvfb=$!\n"
        "for i in $(seq 50); do [ -s display.txt ] && break; sleep 0.1; done\n"
        "export DISPLAY=:$(cat display.txt)\n"
        "unset SDL_VIDEODRIVER\n"
        "BLASTCAVE_DATA_DIR=" +
        dir + "/data HOME=" + dir +
        " " BLASTCAVE_BIN
        " --scene PlayTest --frames 240 --seed 3 --record rec.txt >window.out 2>window.err &\n"
        "game=$!\n"
        "w=$(timeout 10 xdotool search --sync --name Blastcave | head -1)\n"
        "xdotool mousemove --window $w 1000 300; xdotool keydown d; sleep 0.5\n"
        "xdotool key space; sleep 0.4; xdotool keyup d; xdotool click 1; sleep 0.3\n"
        "xdotool mousemove --window $w 300 500 click 1\n"
        "wait $game; kill $xvfb\n";
    writeText(dir + "/play.sh", script);
    ASSERT_EQ(std::system(("bash " + dir + "/play.sh").c_str()), 0) << readText(dir + "/window.err");
    std::string recording = readText(dir + "/rec.txt");
    ASSERT_NE(recording.find("key_down d"), std::string::npos) << recording;
    ASSERT_NE(recording.find("mouse_down 0"), std::string::npos) << recording;
    std::string windowLine = lastLine(readText(dir + "/window.out"));
    ASSERT_EQ(windowLine.rfind("frames=240 ", 0), 0u) << windowLine;
    RunResult replay =
        runGame("--headless --scene PlayTest --frames 240 --seed 3 --input " + dir + "/rec.txt");
    EXPECT_EQ(lastLine(replay.out), windowLine);
    std::filesystem::remove_all(dir);
}
