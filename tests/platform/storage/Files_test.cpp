/*
 * Exercises Files on a real temporary folder: atomic writes, bounded reads, truncating, removing
 * and numbering damaged files. A write goes to a temporary file beside the target and is then
 * renamed over it, so many tests compare the whole folder listing to catch leftovers. Failures
 * that are hard to cause for real come from hooks, which are static and outlive a test unless
 * reset. The parameterised part puts things that are not regular files at the path and checks that
 * reading refuses them.
 */
#include "platform/storage/Files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"
#include "support/FifoWatchdog.hpp"
#include "support/TempDataFolder.hpp"

using bc::Files;
using bc::ReadStatus;

namespace {

// Gives each test its own folder. Failures are expected in many of them, so their messages are
// kept off stderr but can still be read from the log ring.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { bc::setLogToStderr(false); }
    void TearDown() override {
        // The hooks belong to Files, not to the fixture. One left set by a failed assertion would
        // make writes in later tests fail.
        Files::setBeforeRenameHookForTesting({});
        Files::setKeepAsideFaultForTesting({});
        bc::setLogToStderr(true);
    }
    // What the folder holds, sorted.
    std::vector<std::string> names() const {
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list. Temporaries and copies kept aside are listed too, which is how leftovers
        // show up.
        std::vector<std::string> all;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) all.push_back(e.path().filename());
        std::sort(all.begin(), all.end());
        return all;
    }
    TempDataFolder dir;
};

TEST_F(FilesTest, WriteThenReadGivesTheBytesBack) {
    // The explicit length keeps the zero byte: all five bytes a, 0, b, newline and c must come
    // back. Without it the string would end after "a".
    std::string data("a\0b\nc", 5);
    ASSERT_TRUE(Files::writeAtomic(dir.file("f"), data));
    std::string out;
    EXPECT_EQ(Files::read(dir.file("f"), out), ReadStatus::Ok);
    EXPECT_EQ(out, data);
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
}

// A killed writer's temporary file goes with the next write of the same file; one a live writer
// still holds (its lock) stays, as do fresh ones and other files' temporaries.
TEST_F(FilesTest, TemporariesOfKilledWritersGoWithTheNextWrite) {
    dir.write("save.tmp.dead01", "{\"half");
    dir.write("save.tmp.live01", "{\"writing");
    dir.write("other.tmp.dead02", "{");
    // A minute of age marks these three as old. The fresh one is created afterwards with the
    // current time, so it must be spared for its age alone.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60);
    for (const char* f : {"save.tmp.dead01", "save.tmp.live01", "other.tmp.dead02"})
        std::filesystem::last_write_time(dir.file(f), old);
    dir.write("save.tmp.fresh1", "{");
    // flock belongs to the open file description, so a lock taken here also conflicts with another
    // open of the file in this same process. That lets one process play both writers.
    const int live = ::open(dir.file("save.tmp.live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    // Has to run before the close below, which drops the lock and would make the live temporary
    // look abandoned.
    ASSERT_TRUE(Files::writeAtomic(dir.file("save"), "{}"));
    ::close(live);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"other.tmp.dead02", "save", "save.tmp.fresh1", "save.tmp.live01"}));
}

TEST_F(FilesTest, MissingFileIsMissingNotAnError) {
    // Starts with old content to show that read empties the output even when there is no file.
    std::string out = "stale";
    EXPECT_EQ(Files::read(dir.file("nope"), out), ReadStatus::Missing);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Files::exists(dir.file("nope")));
}

TEST_F(FilesTest, OversizeFileIsRefusedUnread) {
    dir.write("big", std::string(2000, 'x'));
    std::string out;
    // The last argument is the size limit in bytes; 2000 is over 1000, and not even the first part
    // is handed back.
    EXPECT_EQ(Files::read(dir.file("big"), out, 1000), ReadStatus::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(Files::writeAtomic(dir.file("save"), "old content"));
    std::string seenTmp;
    // The hook runs when the temporary file is complete but not yet renamed. Returning false makes
    // writeAtomic stop there and leave the temporary behind, as a killed process would.
    Files::setBeforeRenameHookForTesting([&](const std::string& tmp) {
        seenTmp = tmp;
        return false;
    });
    EXPECT_FALSE(Files::writeAtomic(dir.file("save"), "new content that never lands"));
    EXPECT_EQ(dir.read("save"), "old content");
    // The temporary file, beside the file, is what a kill at that moment would leave; it is
    // complete but unused.
    EXPECT_EQ(seenTmp.rfind(dir.file("save.tmp."), 0), 0u) << seenTmp;
    std::string out;
    EXPECT_EQ(Files::read(seenTmp, out), ReadStatus::Ok);
    EXPECT_EQ(out, "new content that never lands");
    // Removed by hand because the next write spares fresh temporaries, and this one would then
    // appear in the final listing.
    std::filesystem::remove(seenTmp);

    Files::setBeforeRenameHookForTesting({});
    EXPECT_TRUE(Files::writeAtomic(dir.file("save"), "next"));
    EXPECT_EQ(dir.read("save"), "next");
    EXPECT_EQ(names(), std::vector<std::string>{"save"});
}

// Each writer of the same file has a temporary file of its own, so concurrent writers never mix
// their bytes: a reader sees one writer's whole content at any moment, and nothing is left over.
TEST_F(FilesTest, ConcurrentWritersNeverMixTheirContent) {
    const std::string path = dir.file("prefs.json");
    // Each writer has its own letter and lengths. Writer 2 in round 3 writes 1000 + 794 + 39 =
    // 1833 times 'c'.
    auto payload = [](int writer, int round) {
        // Lengths differ per writer and round, so a mix of two writes shows in the length too.
        return std::string(size_t(1000 + 397 * writer + 13 * round), char('a' + writer));
    };
    // Tells whether the text is one payload: a single letter from a to h throughout and a length
    // that fits that letter. For 1833 times 'c', 1833 - 1000 - 794 = 39, a multiple of 13. An
    // empty file counts as torn, since no writer produces one.
    auto whole = [&](const std::string& text) {
        if (text.empty()) return false;
        const int writer = text[0] - 'a';
        if (writer < 0 || writer >= 8 || text.find_first_not_of(text[0]) != std::string::npos) return false;
        return (text.size() - 1000 - 397 * size_t(writer)) % 13 == 0;
    };
    std::atomic<bool> done{false};
    // Raised from several threads at once, hence atomic. EXPECT checks are kept out of the
    // threads, and the totals are checked after the joins.
    std::atomic<int> torn{0}, failed{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w)
        writers.emplace_back([&, w] {
            for (int r = 0; r < 60; ++r)
                if (!Files::writeAtomic(path, payload(w, r))) ++failed;
        });
    std::thread reader([&] {
        std::string text;
        // Reads for as long as the writers run. Until the first rename the file is missing, which
        // is not counted, as the status is then not Ok.
        while (!done)
            if (Files::read(path, text) == ReadStatus::Ok && !whole(text)) ++torn;
    });
    // The writers are joined before done is set, so the reader covers all their rounds. It is
    // joined in turn before torn is read.
    for (auto& t : writers) t.join();
    done = true;
    reader.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(whole(dir.read("prefs.json")));
    EXPECT_EQ(names(), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndSaysSo) {
    bc::clearLogRing();
    // writeAtomic does not create missing parent folders. The caller gets false, and the newest
    // log line names the path.
    EXPECT_FALSE(Files::writeAtomic(dir.file("no/such/folder/f"), "x"));
    ASSERT_FALSE(bc::recentLogLines().empty());
    EXPECT_NE(bc::recentLogLines().back().find("no/such/folder"), std::string::npos);
}

TEST_F(FilesTest, FailedRenameReportsAndCleansUp) {
    // A non-empty folder where the file should be: the rename fails even for root.
    std::filesystem::create_directories(dir.file("f/inner"));
    EXPECT_FALSE(Files::writeAtomic(dir.file("f"), "new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("f")));
    // A failed rename has to remove its temporary, unlike the stop through the hook above.
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
}

TEST_F(FilesTest, TruncateEmptiesExistingAndLeavesMissingMissing) {
    dir.write("f", "content");
    EXPECT_TRUE(Files::truncate(dir.file("f")));
    EXPECT_TRUE(Files::exists(dir.file("f")));
    EXPECT_EQ(dir.read("f"), "");
    // Truncating a missing file counts as success but must not create it.
    EXPECT_TRUE(Files::truncate(dir.file("g")));
    EXPECT_FALSE(dir.has("g"));
}

TEST_F(FilesTest, RemoveDeletesAndAGoneFileIsFine) {
    dir.write("f", "content");
    EXPECT_TRUE(Files::remove(dir.file("f")));
    EXPECT_FALSE(dir.has("f"));
    // The aim is that the file is gone, so removing it twice succeeds both times.
    EXPECT_TRUE(Files::remove(dir.file("f")));
}

// Damaged files are kept under numbers, never over an earlier copy, the newest few only.
TEST_F(FilesTest, KeepAsideNumbersCopiesAndKeepsTheNewest) {
    // Neither name ends in a number, so they must not affect the numbering or be deleted as old
    // copies.
    dir.write("f.bad", "from an older build");
    dir.write("f.bad.x", "not ours");
    // Five numbered copies are kept. After the seventh call numbers 1 and 2 are gone and 3 to 7
    // remain; freed numbers are not used again.
    for (int i = 1; i <= 7; ++i) {
        dir.write("f", "damaged " + std::to_string(i));
        EXPECT_EQ(Files::keepAside(dir.file("f")), dir.file("f.bad." + std::to_string(i)));
        EXPECT_FALSE(dir.has("f"));
    }
    std::vector<std::string> expected = {"f.bad",   "f.bad.3", "f.bad.4", "f.bad.5",
                                         "f.bad.6", "f.bad.7", "f.bad.x"};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(dir.read("f.bad.3"), "damaged 3");
    EXPECT_EQ(dir.read("f.bad.7"), "damaged 7");
    EXPECT_EQ(dir.read("f.bad"), "from an older build");
}

TEST_F(FilesTest, KeepAsideGoesAboveTheHighestNumberThere) {
    // The next number is the highest present plus one, 41 + 1 = 42, not the first free one, so a
    // higher number means a later copy.
    dir.write("f.bad.41", "kept long ago");
    dir.write("f", "damaged");
    EXPECT_EQ(Files::keepAside(dir.file("f")), dir.file("f.bad.42"));
    EXPECT_EQ(dir.read("f.bad.41"), "kept long ago");
    EXPECT_EQ(dir.read("f.bad.42"), "damaged");
}

TEST_F(FilesTest, FailedKeepAsideLeavesTheFileWhereItWas) {
    dir.write("f", "damaged");
    // The fault returns an errno value in place of the move. keepAside then answers with an empty
    // string, so callers must check it before they write a new file at the old path.
    Files::setKeepAsideFaultForTesting([](const std::string&) { return EACCES; });
    bc::clearLogRing();
    EXPECT_EQ(Files::keepAside(dir.file("f")), "");
    Files::setKeepAsideFaultForTesting({});
    EXPECT_EQ(dir.read("f"), "damaged");
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
    ASSERT_FALSE(bc::recentLogLines().empty());
    EXPECT_NE(bc::recentLogLines().back().find("cannot move aside"), std::string::npos);
}

// One kind of thing that can sit at the path: make puts it there, and logged is the phrase the
// refusal must contain.
struct NotAFileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* logged;
};

// GoogleTest finds this by overload when it prints a parameter. Otherwise it would print the raw
// bytes of the struct.
void PrintTo(const NotAFileCase& c, std::ostream* os) {
    *os << c.name;
}

// A plain open of a FIFO for reading waits until someone opens it for writing, which is why these
// cases could hang.
void makeFifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

// FilesTest already derives from ::testing::Test, so just the parameter interface is added.
// TestWithParam would bring in a second Test base.
class NotAFile : public FilesTest, public ::testing::WithParamInterface<NotAFileCase> {};

// Something other than a file where a file should be is refused at once, never waited on.
TEST_P(NotAFile, IsRefusedWithoutBlocking) {
    const std::string path = dir.file("prefs.json");
    GetParam().make(path);
    // Set up before the read, so that a read stuck on the path is noticed.
    FifoWatchdog watchdog(path);
    bc::clearLogRing();
    std::string out = "stale";
    EXPECT_EQ(Files::read(path, out), ReadStatus::Error);
    EXPECT_FALSE(watchdog.hung());
    EXPECT_TRUE(out.empty());
    // Something is at the path, but exists() answers for readable files and must agree with
    // read().
    EXPECT_FALSE(Files::exists(path));
    ASSERT_FALSE(bc::recentLogLines().empty());
    EXPECT_NE(bc::recentLogLines().back().find(GetParam().logged), std::string::npos)
        << bc::recentLogLines().back();
}

// The symlink cases check that the target's kind decides, not the link's. /dev/zero never ends, so
// a reader that relied on reaching the end of the file would not return.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotAFile,
    ::testing::Values(
        NotAFileCase{"fifo", makeFifo, "a FIFO"},
        NotAFileCase{"symlink_to_fifo",
                     [](const std::string& p) {
                         // The FIFO goes in the same folder as the link, because a relative link
                         // target is resolved from the folder that holds the link.
                         makeFifo(p.substr(0, p.rfind('/')) + "/fifo");
                         std::filesystem::create_symlink("fifo", p);
                     },
                     "a FIFO"},
        NotAFileCase{"folder", [](const std::string& p) { std::filesystem::create_directories(p + "/x"); },
                     "a folder"},
        NotAFileCase{"socket",
                     [](const std::string& p) {
                         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                         sockaddr_un addr{};
                         addr.sun_family = AF_UNIX;
                         std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
                         // bind creates the socket's entry in the folder, and the entry stays
                         // after the descriptor is closed.
                         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                         ::close(fd);
                     },
                     "a socket"},
        NotAFileCase{"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                     "a device"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, SymlinksAreFollowedToFilesAndADanglingOneIsMissing) {
    dir.write("real", "content");
    std::filesystem::create_symlink("real", dir.file("link"));
    // Nothing is at the target, so read follows the link and reports Missing, the same as for no
    // file at all.
    std::filesystem::create_symlink("gone", dir.file("dangling"));
    std::string out;
    EXPECT_EQ(Files::read(dir.file("link"), out), ReadStatus::Ok);
    EXPECT_EQ(out, "content");
    EXPECT_EQ(Files::read(dir.file("dangling"), out), ReadStatus::Missing);
}

}  // namespace
