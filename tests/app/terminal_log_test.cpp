// What a run prints: warnings, errors and the closing state line on the terminal; the game's
// debug lines ("aaaaaaaaaaaaaaaaa" as a scene fades in, "ERROE,Data has been dele" on every save
// load, "init" ...) in log.txt in the data folder, and on the terminal too with --verbose.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

namespace {

struct LogRun {
    RunResult run;
    std::string logFile;
};

LogRun runIn(const std::string& extra, const std::string& save = "") {
    const std::string dir = freshFolder("bc_log");
    if (!save.empty()) writeText(dir + "/JsonData.text", save);
    LogRun r;
    r.run = runGame("--headless --seed 1 --scene Menu_01 --frames 60 " + extra, "BLASTCAVE_DATA_DIR=" + dir);
    r.logFile = readText(dir + "/log.txt");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

const char* const kDebugLines[] = {"aaaaaaaaaaaaaaaaa", "ERROE,Data has been dele"};

TEST(TerminalLog, DebugLinesGoToTheLogFileAndOnlyWithVerboseToTheTerminal) {
    LogRun quiet = runIn("");
    ASSERT_EQ(quiet.run.status, 0) << quiet.run.err;
    EXPECT_EQ(lastLine(quiet.run.out).rfind("frames=60 scene=Menu_01 ", 0), 0u) << quiet.run.out;
    LogRun verbose = runIn("--verbose");
    ASSERT_EQ(verbose.run.status, 0) << verbose.run.err;
    for (const char* line : kDebugLines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(quiet.run.err.find(line), std::string::npos) << quiet.run.err;
        EXPECT_NE(quiet.logFile.find(line), std::string::npos) << quiet.logFile;
        EXPECT_NE(verbose.run.err.find(line), std::string::npos) << verbose.run.err;
    }
    EXPECT_EQ(quiet.run.err.find("\ninit\n"), std::string::npos);
}

TEST(TerminalLog, ErrorsStillReachTheTerminalAndTheFile) {
    LogRun r = runIn("", "{\"Money\": 12, \"MyBombNum\"");  // a save cut off mid-write
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_NE(r.run.err.find("error: save: "), std::string::npos) << r.run.err;
    EXPECT_NE(r.logFile.find("error: save: "), std::string::npos) << r.logFile;
}

}  // namespace
