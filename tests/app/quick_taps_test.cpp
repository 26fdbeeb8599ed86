// A press and release inside one frame (a quick tap, a quick click, a key tapped by a tool) counts
// as a press wherever the game reads one: scripted runs of the game itself, each tap's down and up
// on the same frame of the input script.
#include <gtest/gtest.h>

#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

namespace {

struct TapCase {
    const char* what;
    const char* args;
    const char* script;
    const char* endScene;
};

// The title's START is any key, button or touch; the menu's START and PLAYTEST are world buttons
// (at 0.405 and 0.595 of the screen's height, the middle of its width).
const TapCase kTaps[] = {
    {"a key on the title", "--scene Face_01 --frames 150", "60 key_down space\n60 key_up space\n", "Menu_01"},
    {"a click on the title", "--scene Face_01 --frames 150", "60 mouse_down 0 0.5 0.5\n60 mouse_up 0 0.5 0.5\n",
     "Menu_01"},
    {"a touch on the title", "--scene Face_01 --frames 150", "60 touch_down 1 0.5 0.5\n60 touch_up 1\n",
     "Menu_01"},
    {"a gamepad button on the title", "--scene Face_01 --frames 150", "60 pad_down a\n60 pad_up a\n", "Menu_01"},
    {"a click and a touch on the menu's world buttons", "--scene Menu_01 --frames 420",
     "40 mouse_down 0 0.5 0.405\n40 mouse_up 0 0.5 0.405\n70 touch_down 2 0.5 0.595\n70 touch_up 2\n",
     "PlayTest"},
};

TEST(QuickTaps, ATapInsideOneFrameActsAsAPress) {
    for (const TapCase& c : kTaps) {
        SCOPED_TRACE(c.what);
        const std::string dir = freshFolder("bc_taps");
        const std::string script = dir + "/taps.input";
        writeText(script, c.script);
        RunResult run = runGame(std::string("--headless --seed 1 ") + c.args + " --input " + script);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(lastLine(run.out).find(std::string(" scene=") + c.endScene + " "), std::string::npos)
            << lastLine(run.out);
    }
}

}  // namespace
