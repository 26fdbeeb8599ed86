// Two copies of the game on one data folder: the second is told so in one line and never writes,
// so the first one's progress is never lost.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/SaveFolderProcess.hpp"

using namespace gametest;

namespace {

const std::string kRoot = std::string(BLASTCAVE_ASSET_DIR) + "/..";

TEST(SecondCopy, PlaysWithoutSavingAndDropsNothingOfTheFirst) {
    SavedFolder folder;
    ASSERT_TRUE(folder.seed(1000, 100));
    // The first copy throws bombs in a cave for a while; the second starts meanwhile, throws as
    // well, and ends first.
    const std::string throws = " --input " + kRoot + "/tests/golden/cave_throws.input";
    const std::string firstCmd = folder.env() +
                                 " " BLASTCAVE_BIN " --headless --scene Cave_1 --seed 5 --frames 1500" +
                                 throws + " > " + folder.dir + "/first.out 2>&1";
    FILE* first = popen(firstCmd.c_str(), "r");
    ASSERT_NE(first, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    RunResult second = runGame("--headless --scene Cave_1 --seed 5 --frames 600" + throws, folder.env());
    EXPECT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(pclose(first), 0) << readText(folder.dir + "/first.out");

    int lines = 0;
    for (size_t at = second.err.find("another copy of the game"); at != std::string::npos;
         at = second.err.find("another copy of the game", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << second.err;
    EXPECT_EQ(readText(folder.dir + "/first.out").find("another copy"), std::string::npos);
    // Only the first copy's throws are in the file: the same route alone spends the same bombs.
    SavedFolder alone;
    ASSERT_TRUE(alone.seed(1000, 100));
    RunResult a = runGame("--headless --scene Cave_1 --seed 5 --frames 1500" + throws, alone.env());
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_LT(folder.save()["MyBombNum"].get<int>(), 100) << "the first copy's throws are saved";
    EXPECT_EQ(folder.save()["MyBombNum"], alone.save()["MyBombNum"]);
    EXPECT_EQ(folder.save()["collectionItems_tatol"][0]["youHave"], folder.save()["MyBombNum"]);
}

}  // namespace
