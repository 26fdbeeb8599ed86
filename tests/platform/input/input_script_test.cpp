/*
 * Checks the text form of input scripts in both directions: lines parsed into events, and events
 * written back as lines. Parsing collects numbered errors and goes on, orders events by frame, and
 * then judges finger releases in that order. One test carries the text through a file, from the
 * recorder's save to the frame-by-frame reader, which refuses the whole file at a bad line where
 * the parser would continue. The last test fixes how decimal numbers turn into floats.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/InputScriptFile.hpp"

using namespace bc;

namespace {
// Written exactly as the formatter writes it: frames in order, single spaces, shortest numbers, a
// newline after the last line. The round-trip test compares whole strings, so a change such as
// 0.50 for 0.5 would fail it though the events are equal.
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

// Values such as 1/3 have no exact decimal form, so the text must carry enough digits to lead back
// to the same float. Events are compared with ==, with no tolerance, and 1 - v adds a second set
// of awkward values.
TEST(InputScript, PositionsSurviveTheRoundTripBitForBit) {
    InputScript s;
    float values[] = {0.1f, 1.f / 3.f, 0.999999f, 1e-7f, 0.7071068f};
    for (float v : values) s.add(1, InputEvent::touchMove(1, v, 1.f - v));
    InputScript back = InputScript::parse(s.toText());
    EXPECT_EQ(back.events(), s.events());
}

TEST(InputScript, BadLinesAreReportedWithTheirNumbers) {
    const char* text =
        "# a recording\n"             // 1
        "\n"                          // 2
        "x key_down a\n"              // 3 bad frame
        "-1 key_down a\n"             // 4 negative frame
        "3 jump\n"                    // 5 unknown event
        "3 key_down\n"                // 6 missing key
        "3 key_down a b\n"            // 7 extra argument
        "3 mouse_down 9 0.5 0.5\n"    // 8 bad button
        "3 mouse_move nan 0.5\n"      // 9 not a finite number
        "3 touch_up one\n"            // 10 bad id
        "3 touch_down 1 0.5\n"        // 11 missing y
        "4 key_down d   # hold d\n"   // 12 good, with a comment
        "5\n"                         // 13 frame only
        "5 key_down spacebar\n"       // 14 no such key
        "5 mouse_move 1.5 0.5\n"      // 15 off the screen
        "5 touch_down 2 0.5 -0.01\n"  // 16 off the screen
        "5 pad_down triangle\n"       // 17 no such controller button
        "5 pad_axis leftz 0.5\n"      // 18 no such axis
        "5 pad_axis leftx 2\n"        // 19 out of range
        "6 touch_up 4\n"              // 20 finger 4 is not down
        "6 key_down left_shift\n";    // 21 good
    // Parsing does not stop at the first error: one pass has to report all seventeen bad lines, in
    // line order.
    std::vector<ScriptError> errors;
    InputScript s = InputScript::parse(text, &errors);
    std::vector<int> lines;
    for (auto& e : errors) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
    for (auto& e : errors) EXPECT_FALSE(e.message.empty());
    // Just two lines, 12 and 21, are free of errors, yet three events are expected. A reported
    // line can thus still leave its event in the script, so a caller must look at the error list
    // and not judge by the events.
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[0], (ScriptedEvent{4, InputEvent::keyDown("d")}));
}

TEST(InputScript, KeyNamesAreThoseTheRecorderWrites) {
    // The last name is one letter outside ASCII, written as its two UTF-8 bytes. The bad list
    // below has the first of those bytes alone, which is not a complete character.
    for (const char* good : {"a", "space", "left_shift", "up", "return", "keypad_+", "f12", "\xc3\xa4"}) {
        std::vector<ScriptError> errors;
        InputScript::parse(std::string("0 key_down ") + good + "\n", &errors);
        EXPECT_TRUE(errors.empty()) << good;
    }
    // "left shift" fails because the space splits it into two arguments, while the accepted name
    // joins the words with an underscore.
    for (const char* bad : {"spacebar", "left shift", "leftshift", "ctrl", "\xc3"}) {
        std::vector<ScriptError> errors;
        InputScript::parse(std::string("0 key_down ") + bad + "\n", &errors);
        EXPECT_EQ(errors.size(), 1u) << bad;
    }
}

// Tabs part the fields as spaces do, and the carriage return before a newline must not become part
// of the last field. Without that, "SPACE\r" would be an unknown key and "0\r" a bad number. Key
// names are stored in lower case.
TEST(InputScript, WindowsLineEndsTabsAndUpperCaseKeys) {
    InputScript s = InputScript::parse("2\tkey_down\tSPACE\r\n3 mouse_move 1 0\r\n");
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].event, InputEvent::keyDown("space"));
    EXPECT_EQ(s.events()[1].event, InputEvent::mouseMove(1.f, 0.f));
}

// Sorting by frame has to be stable. With the order lost inside frame 5, the release of b could
// come before its press and leave the key held.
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

TEST(InputScript, AReleaseIsCheckedAgainstTheFingersDownInFrameOrder) {
    std::vector<ScriptError> errors;
    // Written after its down in the file but earlier in frame order: finger 1 is not down yet.
    InputScript::parse("9 touch_down 1 0.5 0.5\n2 touch_up 1\n", &errors);
    ASSERT_EQ(errors.size(), 1u);
    // The number is that of the line in the text, not its place after sorting, where the release
    // comes first.
    EXPECT_EQ(errors[0].line, 2);
    errors.clear();
    // Written before its down but later in frame order; a finger may go down and up again.
    InputScript s = InputScript::parse(
        "9 touch_up 1\n2 touch_down 1 0.5 0.5\n3 touch_down 1 0.6 0.5\n10 touch_down 1 0.1 0.1\n11 touch_up "
        "1\n",
        &errors);
    // In frame order finger 1 goes down at 2 and again at 3, up at 9, down at 10 and up at 11. A
    // second down for a finger already down is accepted, and the single release at 9 ends it.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.events().size(), 5u);
}

// Falling frame numbers are the worst case for placing each new event into a sorted list, since
// everything already there would have to move. The check samples every 997th frame, 81 of the
// 80000.
TEST(InputScript, ManyLinesInReverseOrderLoadInOrder) {
    std::string text;
    const int n = 80000;
    for (int f = n - 1; f >= 0; --f) text += std::to_string(f) + " key_down a\n";
    InputScript s = InputScript::parse(text);
    ASSERT_EQ(s.events().size(), size_t(n));
    for (int f = 0; f < n; f += 997) EXPECT_EQ(s.at(f).size(), 1u);
}

TEST(InputScript, RecorderFileStreamsBackAndABadFileIsRefusedInOneLine) {
    auto dir = std::filesystem::temp_directory_path() / ("bc_input_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    InputRecorder rec;
    rec.record(0, InputEvent::keyDown("left_shift"));
    // The finger id is too large for 32 bits, so it comes back whole only if recording, writing
    // and reading all keep 64.
    rec.record(10, InputEvent::touchDown(123456789012345, 0.3f, 0.6f));
    rec.record(10, InputEvent::touchMove(123456789012345, 0.4f, 0.6f));
    rec.record(11, InputEvent::touchUp(123456789012345));
    std::string path = (dir / "rec.txt").string();
    ASSERT_TRUE(rec.save(path));
    InputScriptFile loaded;
    std::string error;
    ASSERT_TRUE(loaded.open(path, error)) << error;
    std::vector<ScriptedEvent> got, frame;
    for (int64_t f = 0; f < 20; ++f) {
        loaded.eventsAt(f, frame);
        for (auto& e : frame) EXPECT_EQ(e.frame, f);
        got.insert(got.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(got, rec.script().events());

    {
        std::ofstream f(dir / "bad.txt");
        f << "1 key_down a\n1 fly away\n2 key_down nokey\n";
    }
    InputScriptFile bad;
    EXPECT_FALSE(bad.open((dir / "bad.txt").string(), error));
    EXPECT_NE(error.find("bad.txt line 2:"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    bad.eventsAt(1, frame);
    EXPECT_TRUE(frame.empty());

    // The same reader is used again after a failed open, and each new failure has to replace the
    // old message.
    EXPECT_FALSE(bad.open((dir / "none.txt").string(), error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
    EXPECT_FALSE(bad.open(dir.string(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // Saving reports failure when the folder is absent.
    EXPECT_FALSE(rec.save((dir / "no" / "such" / "dir.txt").string()));
    std::filesystem::remove_all(dir);
}

TEST(InputScript, NumbersReadAsTheNearestFloatAndOnlyInDecimal) {
    struct Case {
        const char* text;
        bool ok;
        float want;
    };
    // The float after 0.5 is 0.5 + 2^-24, and the midpoint between them is
    // 0.5000000298023223876953125. The two long numbers fall on either side of it, 5e-25 away.
    // Read through a double, both would become the midpoint itself and then round to 0.5, so the
    // second one proves that the text is rounded to float in one step. 1e39 is refused because the
    // largest float is about 3.4e38.
    const Case cases[] = {
        {"0.1", true, 0.1f},
        {".5", true, 0.5f},
        {"1.", true, 1.f},
        {"1e-3", true, 0.001f},
        {"2.5E-1", true, 0.25f},
        {"0.500000029802322387695312", true, 0.5f},         // halfway to the next float: ties to even
        {"0.500000029802322387695313", true, 0.50000006f},  // a hair above halfway
        {"0.30000001192092896", true, 0.3f},                // the float 0.3 written out in full
        {"0.99999994", true, 0.99999994f},                  // the largest float below 1
        {"0.70710677", true, 0.70710677f},
        {"1e39", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"0x1p-3", false, 0},
        {"+0.5", false, 0},
        {"0,5", false, 0},
        {"0.5x", false, 0},
        {"-", false, 0},
        {"0.1-2", false, 0},
        {"e5", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<ScriptError> errors;
        InputScript s = InputScript::parse(std::string("0 mouse_move ") + c.text + " 0.5\n", &errors);
        EXPECT_EQ(errors.empty(), c.ok) << c.text;
        // The check for events keeps a wrongly refused number from indexing an empty list; the
        // line above has already recorded that failure.
        if (c.ok && !s.events().empty()) EXPECT_EQ(s.events()[0].event.x, c.want) << c.text;
    }
    // A minus sign is read where a number may be below zero.
    InputScript axis = InputScript::parse("0 pad_axis leftx -0.75\n");
    ASSERT_EQ(axis.events().size(), 1u);
    EXPECT_EQ(axis.events()[0].event.value, -0.75f);
}
