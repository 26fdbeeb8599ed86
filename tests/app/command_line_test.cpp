// The command line says when it failed: a non-zero exit and one line saying what, before the run
// when the options or the input show the problem, after it when writing an output fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.hpp"

using namespace gametest;

namespace {
// Blank lines are kept as empty strings, so they count in a check on the number of lines. A last
// line without a newline counts too, and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Keeps the lines that start with the game's own prefix, so output from a library or the shell on
// the same stream doesn't upset a count.
std::vector<std::string> ownLines(const std::string& err) {
    std::vector<std::string> out;
    for (auto& l : linesOf(err))
        if (l.rfind("blastcave: ", 0) == 0) out.push_back(l);
    return out;
}

// The destructor removes the folder with all its contents, also when a failed ASSERT leaves the
// test early.
struct Folder {
    std::string path = freshFolder("bc_cli");
    ~Folder() { std::filesystem::remove_all(path); }
    // Returns the full path of the file it wrote, so a case can create its input script inside its
    // own argument string.
    std::string file(const std::string& name, const std::string& text) const {
        writeText(path + "/" + name, text);
        return path + "/" + name;
    }
};
}  // namespace

TEST(CommandLine, RefusedBeforeTheRunWithOneLine) {
    Folder dir;
    std::string missing = dir.path + "/no/such/folder";
    // A FIFO with no reader or writer would hold the game for good once it is opened.
    const std::string fifo = dir.path + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The arguments pass through the shell, so '' reaches the game as an empty argument. `says` is
    // a part of the expected line, not the whole of it.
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
        {"--dump-state ''", "--dump-state needs a file name, got an empty name"},
        {"--record ''", "--record needs a file name"},
        {"--screenshot ''", "--screenshot needs a file name"},
        {"--screenshot-at 2 ''", "--screenshot-at needs a file name"},
        {"--input ''", "--input needs a file name"},
        {"--scene ''", "--scene needs a scene name"},
        {"--dump-state " + fifo, "cannot write --dump-state " + fifo + ": it is a FIFO"},
        {"--record " + fifo, "--record " + fifo + ": it is a FIFO"},
        {"--screenshot " + fifo, "--screenshot " + fifo + ": it is a FIFO"},
        {"--screenshot-at 1 " + fifo, "--screenshot-at 1 " + fifo + ": it is a FIFO"},
        {"--input " + fifo, "pipe is a FIFO, not a file"},
        {"--dump-state /dev/null", "it is a device"},
        {"--record /dev/full", "it is a device"},
        {"--input /dev/zero", "/dev/zero is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The case's arguments come last, so that a bare "--frames" really has no value after it.
        RunResult r = runGame("--headless --frames 5 " + c.args);
        EXPECT_NE(r.status, 0);
        auto lines = linesOf(r.err);
        // All of stderr is counted here, not just the game's own lines, so a stray warning fails
        // the case too. The ASSERT also guards the lines[0] below.
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind("blastcave: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_TRUE(r.out.empty()) << r.out;  // nothing ran
    }
    // Checked once after the loop: neither of the two late.png cases may have left a picture
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/late.png"));
}

TEST(CommandLine, AnOutputThatFailsWhileWritingEndsNonZeroWithOneLine) {
    // No file may grow past 0 bytes (and the signal that would end the game for it is ignored, so
    // the write fails instead): every check before the run passes, every output fails. Its lines
    // come through the pipe, the one thing the limit leaves writable.
    const std::string noRoom = "sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\" 2>&1'";
    for (const char* option : {"--screenshot", "--dump-state", "--record"}) {
        SCOPED_TRACE(option);
        Folder dir;
        const std::string out = dir.path + "/out";
        // runGame puts its second argument right before the program, so sh gets the binary as $0
        // and the options as $@. The exec then starts the game with the limit and the ignored
        // signal still in force.
        RunResult r = runGame(std::string("--headless --frames 3 ") + option + " " + out, noRoom);
        EXPECT_NE(r.status, 0);
        // The script joins stderr to stdout, so the message is looked for in r.out, and r.err
        // stays empty. ownLines picks it out from whatever else the run prints there.
        auto own = ownLines(r.out);
        ASSERT_EQ(own.size(), 1u) << r.out;
        EXPECT_NE(own[0].find("cannot write"), std::string::npos) << own[0];
        EXPECT_NE(own[0].find(out), std::string::npos) << own[0];
    }
}

// The script's first line is its latest event: key_up at frame 30 stands before key_down at frame
// 0, and lies beyond the five frames played. Neither may count as an error.
TEST(CommandLine, WorkingOutputsAndAnOutOfOrderScriptRunCleanly) {
    Folder dir;
    std::string script =
        dir.file("in.txt", "30 key_up d\n0 key_down d\n2 touch_down 1 0.5 0.5\n3 touch_up 1\n");
    // Frame 4 is the last of five, the latest one that --screenshot-at accepts here.
    RunResult r = runGame("--headless --frames 5 --input " + script + " --dump-state " + dir.path +
                          "/s.json --record " + dir.path + "/r.txt --screenshot-at 4 " + dir.path + "/p.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ownLines(r.err).empty()) << r.err;
    for (const char* f : {"/s.json", "/r.txt", "/p.png"})
        EXPECT_GT(std::filesystem::file_size(dir.path + f), 0u) << f;
}

TEST(CommandLine, WithoutADisplayItSaysItRunsWithoutAWindow) {
    // There is no --headless here: with all three variables unset, the game has to find out by
    // itself that it has no display. The data folder variables stand before env on the command
    // line and are still passed on.
    RunResult r = runGame("--frames 2", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("running without a window"), std::string::npos) << r.err;
}

// Uses fork and exec instead of runGame, because the test needs the game's own process id to
// signal it, and its plain wait status.
TEST(CommandLine, CtrlCOrTermOnAHeadlessRunWritesTheOutputsAndTheSummary) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        Folder dir;
        const std::string err = dir.path + "/stderr.txt", out = dir.path + "/stdout.txt";
        const std::string dump = dir.path + "/s.json", record = dir.path + "/r.txt";
        const pid_t pid = fork();
        // The child only sets its folders and output files, then becomes the game. The parent goes
        // on below with its pid.
        if (pid == 0) {
            ::setenv("BLASTCAVE_DATA_DIR", dir.path.c_str(), 1);
            ::setenv("HOME", dir.path.c_str(), 1);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Descriptors 1 and 2 survive the exec, so the game writes its stdout and stderr into
            // the two files that the parent reads afterwards.
            dup2(o, 1), dup2(e, 2);
            execl(BLASTCAVE_BIN, BLASTCAVE_BIN, "--headless", "--scene", "PlayTest", "--dump-state", dump.c_str(),
                  "--record", record.c_str(), (char*)nullptr);
            // Reached only when execl fails. _exit ends the child at once, so it can't carry on as
            // a second copy of the test program, and 127 differs from both statuses expected
            // below.
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // Sent once the run plays: it has no --frames, so only the signal ends it. The line that
        // says so is an info line, which goes to the data folder's log and not to the terminal.
        const std::string log = dir.path + "/log.txt";
        // The deadline ends the polling if the line never appears. The signal is sent even then,
        // and the checks below decide.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (readText(log).find("first frame after") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, sig);
        int status = 0;
        // Blocks until the game has ended, so its output files are complete when they are read
        // below.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WIFEXITED is false for a process killed by a signal, so this holds only if the game
        // caught the signal and exited by itself.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself\n" << readText(err);
        // The shell's convention for a run ended by a signal: SIGINT is 2 and gives 130, SIGTERM
        // is 15 and gives 143.
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        EXPECT_EQ(readText(out).rfind("frames=", 0), 0u) << readText(out);
        auto own = ownLines(readText(err));
        ASSERT_EQ(own.size(), 1u) << readText(err);
        EXPECT_NE(own[0].find(sig == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"), std::string::npos);
        // accept only checks the syntax, and a dump cut off half way fails it.
        EXPECT_TRUE(nlohmann::json::accept(readText(dump))) << "the state dump is not whole";
        EXPECT_EQ(readText(record).rfind("# frame event args", 0), 0u);
    }
}
