// The command line says when it failed: a non-zero exit and one line saying what, before the run
// when the options or the input show the problem, after it when writing an output fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"

using namespace gametest;

namespace {
// A final newline adds no entry, but a blank line in the middle does and so counts against the
// one-line checks.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Keeps the lines that start with the program's own prefix, so that messages from libraries on
// stderr don't disturb the count.
std::vector<std::string> ownLines(const std::string& err) {
    std::vector<std::string> out;
    for (auto& l : linesOf(err))
        if (l.rfind("blastcave: ", 0) == 0) out.push_back(l);
    return out;
}

// Owns a fresh folder and deletes it with its contents at the end of the scope. Don't copy one:
// the first copy to go would remove the folder under the other.
struct Folder {
    std::string path = freshFolder("bc_cli");
    ~Folder() { std::filesystem::remove_all(path); }
    // Returns the full path, so that a case can create its input file in the middle of an option
    // string.
    std::string file(const std::string& name, const std::string& text) const {
        writeText(path + "/" + name, text);
        return path + "/" + name;
    }
};
}  // namespace

TEST(CommandLine, RefusedBeforeTheRunWithOneLine) {
    Folder dir;
    std::string missing = dir.path + "/no/such/folder";
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--screenshot " + missing + "/a.png", "--screenshot"},
        {"--screenshot-at 2 " + dir.path, "it is a folder"},
        {"--dump-state " + missing + "/s.json", "--dump-state"},
        {"--record " + missing + "/r.txt", "--record"},
        {"--frames 10 --screenshot-at 10 " + dir.path + "/late.png", "past the last frame"},
        {"--screenshot-at 50 " + dir.path + "/late.png --frames 10", "past the last frame"},
        {"--size 16384x16384", "8192x8192"},
        {"--size 8193x600", "--size"},
        {"--input " + dir.path, "is a folder"},
        {"--input " + missing + "/in.txt", "cannot be read"},
        {"--input " + dir.file("broken.txt", "0 key_down d\n\n4 key_down d e\n"), "broken.txt line 3:"},
        {"--input " + dir.file("key.txt", "0 key_down jump\n"), "key.txt line 1: unknown key"},
        {"--input " + dir.file("pad.txt", "0 pad_down triangle\n"), "pad.txt line 1:"},
        {"--input " + dir.file("off.txt", "0 mouse_down 0 1.2 0.5\n"), "off.txt line 1:"},
        {"--input " + dir.file("up.txt", "# lift\n5 touch_up 3\n"), "up.txt line 2:"},
        {"--frames", "--frames"},
        {"--bogus", "--bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = runGame("--headless --frames 5 " + c.args);
        EXPECT_NE(r.status, 0);
        // Counts the whole of stderr, not just prefixed lines: before a run starts nothing else
        // may be printed.
        auto lines = linesOf(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind("blastcave: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_TRUE(r.out.empty()) << r.out;  // nothing ran
    }
    // The two late screenshots share this path; a refused run must not leave a file there.
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/late.png"));
}

TEST(CommandLine, AnOutputThatFailsWhileWritingEndsNonZeroWithOneLine) {
    // The full device takes the file but no byte of it: every check before the run passes.
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    for (const char* option : {"--screenshot", "--dump-state", "--record"}) {
        SCOPED_TRACE(option);
        RunResult r = runGame(std::string("--headless --frames 3 ") + option + " /dev/full");
        EXPECT_NE(r.status, 0);
        // Here the game does run, so other output on stderr is allowed and only its own lines are
        // counted.
        auto own = ownLines(r.err);
        ASSERT_EQ(own.size(), 1u) << r.err;
        EXPECT_NE(own[0].find("cannot write"), std::string::npos) << own[0];
        EXPECT_NE(own[0].find("/dev/full"), std::string::npos) << own[0];
    }
}

TEST(CommandLine, WorkingOutputsAndAnOutOfOrderScriptRunCleanly) {
    Folder dir;
    // The first line is for frame 30, beyond the 5 frames that run, and stands before earlier
    // ones. Neither its place nor the unreached key_up may count as an error.
    std::string script =
        dir.file("in.txt", "30 key_up d\n0 key_down d\n2 touch_down 1 0.5 0.5\n3 touch_up 1\n");
    // Frame 4 is the last of the 5, the latest that --screenshot-at accepts.
    RunResult r = runGame("--headless --frames 5 --input " + script + " --dump-state " + dir.path +
                          "/s.json --record " + dir.path + "/r.txt --screenshot-at 4 " + dir.path + "/p.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ownLines(r.err).empty()) << r.err;
    // file_size throws when the file is missing, so this also fails for an output that was never
    // made.
    for (const char* f : {"/s.json", "/r.txt", "/p.png"})
        EXPECT_GT(std::filesystem::file_size(dir.path + f), 0u) << f;
}

TEST(CommandLine, WithoutADisplayItSaysItRunsWithoutAWindow) {
    // Runs the binary through env, which removes the display variables; SDL_VIDEODRIVER goes too
    // because it could select a driver that needs no display.
    RunResult r = runGame("--frames 2", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("running without a window"), std::string::npos) << r.err;
}
