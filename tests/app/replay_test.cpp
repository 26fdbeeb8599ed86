// Headless runs are the same game as a window of the same size: the same input aims the same and
// ends in the same state, whether or not a picture is drawn (window/real_window_test.cpp plays in a
// real window).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameProcess.hpp"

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
