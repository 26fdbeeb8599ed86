#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"

using namespace bc;

namespace {
const char* kEveryKind =
    "0 key_down a\n"
    "0 key_up space\n"
    "1 mouse_down 0 0.5 0.25\n"
    "1 mouse_up 2 1 0\n"
    "2 mouse_move 0.125 0.875\n"
    "3 touch_down 7 0.1 0.9\n"
    "3 touch_move 7 0.2 0.9\n"
    "4 touch_up 7\n"
    "5 pad_down a\n"
    "5 pad_up rightshoulder\n"
    "6 pad_axis leftx -0.75\n";
}

TEST(InputScript, EveryEventKindFormatsBackToTheSameText) {
    std::vector<ScriptError> errors;
    InputScript s = InputScript::parse(kEveryKind, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(s.events().size(), 11u);
    EXPECT_EQ(s.toText(), kEveryKind);
    EXPECT_EQ(s.events()[2].event, InputEvent::mouseDown(0, 0.5f, 0.25f));
    EXPECT_EQ(s.events()[5].event, InputEvent::touchDown(7, 0.1f, 0.9f));
    EXPECT_EQ(s.events()[10].event, InputEvent::padAxis("leftx", -0.75f));
}

TEST(InputScript, PositionsSurviveTheRoundTripBitForBit) {
    InputScript s;
    float values[] = {0.1f, 1.f / 3.f, 0.999999f, 1e-7f, 0.7071068f};
    for (float v : values) s.add(1, InputEvent::touchMove(1, v, 1.f - v));
    InputScript back = InputScript::parse(s.toText());
    EXPECT_EQ(back.events(), s.events());
}

TEST(InputScript, BadLinesAreReportedWithTheirNumbersAndSkipped) {
    const char* text =
        "# a recording\n"            // 1
        "\n"                         // 2
        "x key_down a\n"             // 3 bad frame
        "-1 key_down a\n"            // 4 negative frame
        "3 jump\n"                   // 5 unknown event
        "3 key_down\n"               // 6 missing key
        "3 key_down a b\n"           // 7 extra argument
        "3 mouse_down 9 0.5 0.5\n"   // 8 bad button
        "3 mouse_move nan 0.5\n"     // 9 not a finite number
        "3 touch_up one\n"           // 10 bad id
        "3 touch_down 1 0.5\n"       // 11 missing y
        "4 key_down d   # hold d\n"  // 12 good, with a comment
        "5\n";                       // 13 frame only
    std::vector<ScriptError> errors;
    InputScript s = InputScript::parse(text, &errors);
    std::vector<int> lines;
    for (auto& e : errors) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 13}));
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0], (ScriptedEvent{4, InputEvent::keyDown("d")}));
    for (auto& e : errors) EXPECT_FALSE(e.message.empty());
}

TEST(InputScript, WindowsLineEndsTabsUpperCaseKeysAndClampedPositions) {
    InputScript s = InputScript::parse("2\tkey_down\tSPACE\r\n3 mouse_move 1.5 -0.25\r\n");
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].event, InputEvent::keyDown("space"));
    EXPECT_EQ(s.events()[1].event, InputEvent::mouseMove(1.f, 0.f));
}

TEST(InputScript, LinesOutOfOrderAreSortedAndKeepTheirOrderWithinAFrame) {
    InputScript s = InputScript::parse("5 key_down b\n2 key_down a\n5 key_up b\n2 key_up a\n");
    ASSERT_EQ(s.at(2).size(), 2u);
    EXPECT_EQ(s.at(2)[0].event, InputEvent::keyDown("a"));
    EXPECT_EQ(s.at(2)[1].event, InputEvent::keyUp("a"));
    ASSERT_EQ(s.at(5).size(), 2u);
    EXPECT_EQ(s.at(5)[1].event, InputEvent::keyUp("b"));
    EXPECT_TRUE(s.at(3).empty());
    EXPECT_EQ(s.lastFrame(), 5);
}

TEST(InputScript, RecorderFileLoadsBackAndMissingFileFails) {
    setLogToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("bc_input_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    InputRecorder rec;
    rec.record(0, InputEvent::keyDown("left_shift"));
    rec.record(10, InputEvent::touchDown(123456789012345, 0.3f, 0.6f));
    rec.record(11, InputEvent::touchUp(123456789012345));
    std::string path = (dir / "rec.txt").string();
    ASSERT_TRUE(rec.save(path));
    InputScript loaded;
    ASSERT_TRUE(InputScript::load(path, loaded));
    EXPECT_EQ(loaded.events(), rec.script().events());

    clearLogRing();
    {
        std::ofstream f(dir / "bad.txt");
        f << "1 key_down a\n1 fly away\n";
    }
    ASSERT_TRUE(InputScript::load((dir / "bad.txt").string(), loaded));
    EXPECT_EQ(loaded.events().size(), 1u);
    auto log = recentLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("line 2"), std::string::npos);

    EXPECT_FALSE(InputScript::load((dir / "none.txt").string(), loaded));
    EXPECT_FALSE(rec.save((dir / "no" / "such" / "dir.txt").string()));
    std::filesystem::remove_all(dir);
    setLogToStderr(true);
}
