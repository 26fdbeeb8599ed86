// Two copies of the game on one data folder: the second is told so in one line and never writes,
// so the first one's progress is never lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "app/SaveFolderProcess.hpp"

using namespace gametest;

namespace {

const std::string kRoot = std::string(BLASTCAVE_ASSET_DIR) + "/..";

// The process holding an flock on `path`, from the kernel's list of locks; 0 while there is none.
pid_t lockHolder(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return 0;
    const std::string inode = ":" + std::to_string(st.st_ino);
    std::istringstream locks(readText("/proc/locks"));
    for (std::string line; std::getline(locks, line);) {
        std::istringstream f(line);
        std::string n, kind, mode, access, pid, dev;
        f >> n >> kind >> mode >> access >> pid >> dev;
        if (kind == "FLOCK" && dev.size() > inode.size() && dev.ends_with(inode)) return std::stoi(pid);
    }
    return 0;
}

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
    // The second runs while the first holds the folder, however fast either plays: the first is
    // stopped from the moment it has the lock until the second has ended.
    pid_t holder = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(holder = lockHolder(folder.file() + ".lock")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(holder, 0) << "the first copy never locked its folder\n" << readText(folder.dir + "/first.out");
    ::kill(holder, SIGSTOP);
    RunResult second = runGame("--headless --scene Cave_1 --seed 5 --frames 600" + throws, folder.env());
    ::kill(holder, SIGCONT);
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
