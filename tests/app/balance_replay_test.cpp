// A balance run written as an input script is the run: the game started headless with its seed
// and the script, on an empty data folder, ends in the state the run ended in (keys still held at
// the end included).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameProcess.hpp"
#include "support/bots/BalanceRun.hpp"

using namespace gametest;

namespace {

std::string hex(uint64_t v) {
    char b[32];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

TEST(BalanceReplay, ARecordedRunReplaysToTheStateItEndedIn) {
    struct Case {
        const char* style;
        uint64_t seed;
        float caveSeconds;  // cut short, so the bot is still on the move at the end
    };
    const Case cases[] = {{"careful", 7, 20}, {"novice", 6, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " seed " + std::to_string(c.seed));
        bots::RunSpec plan;
        plan.seed = c.seed;
        ASSERT_TRUE(bots::styleNamed(c.style, plan.style));
        plan.caveLimit = c.caveSeconds;
        std::string recording;
        const bots::RunResult run = bots::playRun(plan, &recording);
        ASSERT_FALSE(run.cave.empty());
        ASSERT_GT(run.endFrame, 0);
        const std::string dir = freshFolder("bc_balance_replay");
        writeText(dir + "/run.input", recording);
        RunResult replay = runGame("--headless --seed " + std::to_string(c.seed) + " --frames " +
                                   std::to_string(run.endFrame) + " --input " + dir + "/run.input");
        ASSERT_EQ(replay.status, 0) << replay.err;
        EXPECT_NE(lastLine(replay.out).find("state=" + hex(run.state)), std::string::npos)
            << lastLine(replay.out) << " (the run ended in " << hex(run.state) << ")";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
