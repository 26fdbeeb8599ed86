/*
 * Checks Preferences, a key-value store that keeps its values in memory and writes prefs.json on
 * each change. Most tests open a second store on the same path, since that one can know just what
 * reached the disk. A file that does not parse is moved aside, while one that cannot be read or
 * moved must stay untouched until it can. The last tests cover several processes on one file and
 * the shared store moving between data folders.
 */
#include "platform/storage/Preferences.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/storage/Files.hpp"
#include "support/TempDataFolder.hpp"

using bc::Preferences;

namespace {

// The temporary folder is also the data folder that Preferences::shared() uses while the fixture
// lives.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override { bc::setLogToStderr(false); }
    void TearDown() override {
        // These faults are static in Files and would reach into later tests if left set.
        bc::Files::setBeforeRenameHookForTesting({});
        bc::Files::setKeepAsideFaultForTesting({});
        bc::Files::setReadFaultForTesting({});
        bc::setLogToStderr(true);
    }
    TempDataFolder dir;
};

TEST_F(PreferencesTest, DefaultsUntilSetThenPersistedAtOnce) {
    auto& p = Preferences::shared();
    EXPECT_EQ(p.filePath(), dir.file("prefs.json"));
    EXPECT_FALSE(p.hasKey("mHard"));
    EXPECT_EQ(p.getInt("mHard", 7), 7);
    EXPECT_FLOAT_EQ(p.getFloat("AUDIO_VOLUME", 0.f), 0.f);

    p.setInt("mHard", 3);
    p.setFloat("AUDIO_VOLUME", 0.3f);
    // A second store on the same file sees both: each set already reached the disk.
    Preferences other(dir.file("prefs.json"));
    EXPECT_TRUE(other.hasKey("mHard"));
    EXPECT_EQ(other.getInt("mHard", 0), 3);
    // Compared exactly, not nearly: 0.3f must come back from the file as the same float.
    EXPECT_EQ(other.getFloat("AUDIO_VOLUME", 0.f), 0.3f);
}

TEST_F(PreferencesTest, IntAndFloatReadAcrossTypesWithSaturation) {
    // The huge value is 2^64 - 1, too big even for a signed 64-bit integer. Out-of-range numbers
    // stop at the int limits, and 2.9 is cut to 2, not rounded.
    dir.write("prefs.json", R"({"big":1e30,"neg":-1e30,"f":2.9,"i":4,"huge":18446744073709551615,"s":"x"})");
    Preferences p(dir.file("prefs.json"));
    EXPECT_EQ(p.getInt("big", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(p.getInt("neg", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(p.getInt("f", 0), 2);
    EXPECT_EQ(p.getInt("huge", 0), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(p.getFloat("i", 0.f), 4.f);
    // Non-numbers are ignored as if absent.
    EXPECT_FALSE(p.hasKey("s"));
    EXPECT_EQ(p.getInt("s", 5), 5);
}

TEST_F(PreferencesTest, DamagedFilesAreKeptAsideOneAfterAnotherAndDefaultsUsed) {
    for (int i = 1; i <= 2; ++i) {
        // The closing brace is left out, so the text does not parse though the value is readable
        // by eye. getInt must give the default and not salvage it.
        const std::string damaged = "{\"mHard\":" + std::to_string(i);
        dir.write("prefs.json", damaged);
        Preferences p(dir.file("prefs.json"));
        EXPECT_EQ(p.getInt("mHard", 0), 0);
        EXPECT_EQ(dir.read("prefs.json.bad." + std::to_string(i)), damaged);
        // After the move the store must be able to write a new file at the old path.
        p.setInt("mHard", 7);
        EXPECT_EQ(Preferences(dir.file("prefs.json")).getInt("mHard", 0), 7);
    }
    EXPECT_EQ(dir.read("prefs.json.bad.1"), "{\"mHard\":1");
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeMovedAsideIsNotWrittenOver) {
    dir.write("prefs.json", "{\"mHard\":");
    // Makes the move aside fail, so the damaged file still sits at the path when setInt is called.
    bc::Files::setKeepAsideFaultForTesting([](const std::string&) { return EROFS; });
    Preferences p(dir.file("prefs.json"));
    EXPECT_EQ(p.getInt("mHard", 1), 1);
    // False means not saved: writing now would destroy the one copy of the damaged file.
    EXPECT_FALSE(p.setInt("mHard", 3));
    EXPECT_EQ(p.getInt("mHard", 1), 3);  // kept in memory for this session
    EXPECT_EQ(dir.read("prefs.json"), "{\"mHard\":");

    // Once the move works, the next change keeps the file aside and writes a new one.
    bc::Files::setKeepAsideFaultForTesting({});
    // The change tries the move again and then writes all values in memory, so the 3 refused
    // earlier reaches the disk with it.
    EXPECT_TRUE(p.setInt("AUDIO_VOLUME", 1));
    EXPECT_EQ(dir.read("prefs.json.bad.1"), "{\"mHard\":");
    Preferences after(dir.file("prefs.json"));
    EXPECT_EQ(after.getInt("mHard", 0), 3);
    EXPECT_EQ(after.getInt("AUDIO_VOLUME", 0), 1);
}

TEST_F(PreferencesTest, UnreadableFileIsNotWrittenOverUntilItReads) {
    dir.write("prefs.json", R"({"mHard":3,"FristSave":1,"INIT_DATA":1})");
    // The content is intact but cannot be read, so it is neither replaced nor moved aside as
    // damaged.
    bc::Files::setReadFaultForTesting([](const std::string&) { return EACCES; });
    Preferences p(dir.file("prefs.json"));
    EXPECT_EQ(p.getInt("mHard", 0), 0);
    EXPECT_FALSE(p.setFloat("AUDIO_VOLUME", 0.5f));
    EXPECT_EQ(p.getFloat("AUDIO_VOLUME", 0.f), 0.5f);
    EXPECT_EQ(dir.read("prefs.json"), R"({"mHard":3,"FristSave":1,"INIT_DATA":1})");
    EXPECT_FALSE(dir.has("prefs.json.bad.1"));

    // Readable again: the file's values come back with the changes made meanwhile on top.
    bc::Files::setReadFaultForTesting({});
    // The file is read again before writing and the session's changes go on top: mHard goes from 3
    // to 4, the volume 0.5 set meanwhile is added, and the two other keys survive from the file.
    EXPECT_TRUE(p.setInt("mHard", 4));
    Preferences after(dir.file("prefs.json"));
    EXPECT_EQ(after.getInt("mHard", 0), 4);
    EXPECT_EQ(after.getInt("FristSave", 0), 1);
    EXPECT_EQ(after.getInt("INIT_DATA", 0), 1);
    EXPECT_EQ(after.getFloat("AUDIO_VOLUME", 0.f), 0.5f);
}

TEST_F(PreferencesTest, NonFiniteFloatIsNotStored) {
    Preferences p(dir.file("prefs.json"));
    p.setFloat("v", 0.5f);
    // NaN does not leave the old 0.5 in place: the key goes from memory and from the file, and
    // readers get their default.
    p.setFloat("v", std::nanf(""));
    EXPECT_FALSE(p.hasKey("v"));
    EXPECT_EQ(Preferences(dir.file("prefs.json")).getFloat("v", 1.f), 1.f);
}

TEST_F(PreferencesTest, FailedWriteReportsAndKeepsOldFile) {
    Preferences p(dir.file("prefs.json"));
    ASSERT_TRUE(p.setInt("FristSave", 0));
    // Stops the write just before the rename, so the file on disk must still hold the earlier 0.
    bc::Files::setBeforeRenameHookForTesting([](const std::string&) { return false; });
    EXPECT_FALSE(p.setInt("FristSave", 1));
    bc::Files::setBeforeRenameHookForTesting({});
    EXPECT_EQ(Preferences(dir.file("prefs.json")).getInt("FristSave", -1), 0);
}

// Two game processes at once: each keeps its own memory copy, so the last write wins, but the file
// is always one whole document that both can read.
TEST_F(PreferencesTest, ProcessesWritingAtOnceLeaveAWholeFile) {
    const std::string path = dir.file("prefs.json");
    std::vector<pid_t> children;
    for (int w = 0; w < 4; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Opened after the fork, so each child loads the file itself and has its own copy in
            // memory.
            Preferences p(path);
            bool ok = true;
            for (int i = 0; i < 150; ++i) {
                // The call stands before && so that it still runs after an earlier failure.
                ok = p.setInt("writer" + std::to_string(w), i) && ok;
                ok = p.setFloat("AUDIO_VOLUME", float(i % 10) / 10.f) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Meanwhile this process reads the file the way a starting game would.
    int damaged = 0;
    for (int i = 0; i < 300; ++i) {
        // A half-written file would be taken for damaged and moved aside, so the scan for ".bad"
        // names below reveals it.
        Preferences reader(path);
        if (reader.getFloat("AUDIO_VOLUME", 0.f) < 0.f) ++damaged;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".bad") != std::string::npos) ++damaged;
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child exits with 0 if all its 300 sets reported success.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(damaged, 0);
    Preferences after(path);
    // Each child ends with i = 149, and 149 % 10 = 9, so whichever wrote last left 0.9.
    EXPECT_EQ(after.getFloat("AUDIO_VOLUME", -1.f), 0.9f);
    int lastWriters = 0;
    // The file is the last writer's memory, which holds its own final 149. It knows the other
    // writers' keys just as they were when it loaded the file, so one match is enough.
    for (int w = 0; w < 4; ++w) lastWriters += after.getInt("writer" + std::to_string(w), -1) == 149;
    EXPECT_GE(lastWriters, 1);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += bool(e.path().filename() != "");
    EXPECT_EQ(files, 1u);  // no damaged copy, no temporary file left behind
}

TEST_F(PreferencesTest, SharedFollowsTheDataFolderAndStaysValid) {
    Preferences& held = Preferences::shared();
    held.setInt("k", 1);
    {
        // Creating this folder redirects the data folder, and the end of the block puts the first
        // one back. The reference taken earlier must follow both changes.
        TempDataFolder other;
        // The same object, now reading and writing the other folder's file.
        EXPECT_FALSE(held.hasKey("k"));
        held.setInt("k", 2);
        // The exact text shows that nothing held in memory for the first folder was carried over.
        EXPECT_EQ(other.read("prefs.json"), R"({"k":2})");
    }
    EXPECT_EQ(&held, &Preferences::shared());
    // The first folder's value is back, not the 2 set in between.
    EXPECT_EQ(held.getInt("k", 0), 1);
}

}  // namespace
