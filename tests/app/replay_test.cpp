// Headless runs are the same game as a window of the same size: the same input aims the same and
// ends in the same state, whether or not a picture is drawn, and a recording made by playing in a
// real window replays headless to the state the window ended in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.hpp"

using namespace gametest;

namespace {
struct Aimed {
    std::string stateLine;
    nlohmann::json fireDir;
};

Aimed throwAt(const std::string& script, const std::string& extra) {
    std::string dir = freshFolder("bc_aim");
    writeText(dir + "/in.txt", script);
    RunResult r = runGame("--headless --scene PlayTest --frames 45 --seed 4 --input " + dir +
                          "/in.txt --dump-state " + dir + "/state.json " + extra);
    EXPECT_EQ(r.status, 0) << r.err;
    Aimed a{lastLine(r.out), dumpedField(dir + "/state.json", "Player", "CharacterControl", "fireDir")};
    std::filesystem::remove_all(dir);
    return a;
}
}  // namespace

TEST(Replay, PointerAimsTheSameWithAndWithoutAPicture) {
    const std::string script =
        "0 key_down d\n20 key_up d\n30 mouse_down 0 0.75 0.40\n31 mouse_up 0 0.75 0.40\n";
    for (const char* size : {"1440x810", "1024x768", "2400x1080"}) {
        SCOPED_TRACE(size);
        std::string shot = (std::filesystem::temp_directory_path() / "bc_aim_shot.png").string();
        Aimed plain = throwAt(script, std::string("--size ") + size);
        Aimed drawn = throwAt(script, std::string("--size ") + size + " --screenshot " + shot);
        ASSERT_TRUE(plain.fireDir.is_array()) << plain.fireDir;
        EXPECT_EQ(plain.fireDir, drawn.fireDir);
        EXPECT_EQ(plain.stateLine, drawn.stateLine);
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::filesystem::remove(shot);
    }
    // The layout follows the screen's shape, not its pixel count: 1280 x 720 aims like 1440 x 810.
    nlohmann::json small = throwAt(script, "--size 1280x720").fireDir, large = throwAt(script, "").fireDir;
    ASSERT_TRUE(small.is_array() && large.is_array());
    EXPECT_NEAR(small[0].get<double>(), large[0].get<double>(), 1e-5);
    EXPECT_NEAR(small[1].get<double>(), large[1].get<double>(), 1e-5);
}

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
