#include "platform/storage/Files.hpp"

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

using bc::Files;
using bc::ReadStatus;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { bc::setLogToStderr(false); }
    void TearDown() override {
        Files::setBeforeRenameHookForTesting({});
        bc::setLogToStderr(true);
    }
    TempDataFolder dir;
};

TEST_F(FilesTest, WriteThenReadGivesTheBytesBack) {
    std::string data("a\0b\nc", 5);
    ASSERT_TRUE(Files::writeAtomic(dir.file("f"), data));
    std::string out;
    EXPECT_EQ(Files::read(dir.file("f"), out), ReadStatus::Ok);
    EXPECT_EQ(out, data);
    EXPECT_FALSE(dir.has("f.tmp"));
}

TEST_F(FilesTest, MissingFileIsMissingNotAnError) {
    std::string out = "stale";
    EXPECT_EQ(Files::read(dir.file("nope"), out), ReadStatus::Missing);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Files::exists(dir.file("nope")));
}

TEST_F(FilesTest, OversizeFileIsRefusedUnread) {
    dir.write("big", std::string(2000, 'x'));
    std::string out;
    EXPECT_EQ(Files::read(dir.file("big"), out, 1000), ReadStatus::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(Files::writeAtomic(dir.file("save"), "old content"));
    std::string seenTmp;
    Files::setBeforeRenameHookForTesting([&](const std::string& tmp) {
        seenTmp = tmp;
        return false;
    });
    EXPECT_FALSE(Files::writeAtomic(dir.file("save"), "new content that never lands"));
    EXPECT_EQ(dir.read("save"), "old content");
    // The temporary file is what a kill at that moment would leave; it is complete but unused.
    EXPECT_EQ(seenTmp, dir.file("save.tmp"));
    EXPECT_EQ(dir.read("save.tmp"), "new content that never lands");

    Files::setBeforeRenameHookForTesting({});
    EXPECT_TRUE(Files::writeAtomic(dir.file("save"), "next"));
    EXPECT_EQ(dir.read("save"), "next");
    EXPECT_FALSE(dir.has("save.tmp"));
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndSaysSo) {
    bc::clearLogRing();
    EXPECT_FALSE(Files::writeAtomic(dir.file("no/such/folder/f"), "x"));
    ASSERT_FALSE(bc::recentLogLines().empty());
    EXPECT_NE(bc::recentLogLines().back().find("no/such/folder"), std::string::npos);
}

TEST_F(FilesTest, FailedRenameReportsAndCleansUp) {
    // A non-empty folder where the file should be: the rename fails even for root.
    std::filesystem::create_directories(dir.file("f/inner"));
    EXPECT_FALSE(Files::writeAtomic(dir.file("f"), "new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("f")));
    EXPECT_FALSE(dir.has("f.tmp"));
}

TEST_F(FilesTest, TruncateEmptiesExistingAndLeavesMissingMissing) {
    dir.write("f", "content");
    EXPECT_TRUE(Files::truncate(dir.file("f")));
    EXPECT_TRUE(Files::exists(dir.file("f")));
    EXPECT_EQ(dir.read("f"), "");
    EXPECT_TRUE(Files::truncate(dir.file("g")));
    EXPECT_FALSE(dir.has("g"));
}

TEST_F(FilesTest, RemoveAndMoveAside) {
    dir.write("f", "content");
    EXPECT_TRUE(Files::moveAside(dir.file("f"), dir.file("f.bad")));
    EXPECT_FALSE(dir.has("f"));
    EXPECT_EQ(dir.read("f.bad"), "content");
    EXPECT_TRUE(Files::remove(dir.file("f.bad")));
    EXPECT_FALSE(dir.has("f.bad"));
    EXPECT_TRUE(Files::remove(dir.file("f.bad")));  // already gone is fine
}

}  // namespace
