#include "platform/storage/Preferences.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/storage/Files.hpp"
#include "support/TempDataFolder.hpp"

using bc::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override { bc::setLogToStderr(false); }
    void TearDown() override {
        bc::Files::setBeforeRenameHookForTesting({});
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
    EXPECT_EQ(other.getFloat("AUDIO_VOLUME", 0.f), 0.3f);
}

TEST_F(PreferencesTest, IntAndFloatReadAcrossTypesWithSaturation) {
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

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndDefaultsUsed) {
    dir.write("prefs.json", "{\"mHard\":");
    Preferences p(dir.file("prefs.json"));
    EXPECT_EQ(p.getInt("mHard", 1), 1);
    EXPECT_TRUE(dir.has("prefs.json.bad"));
    EXPECT_EQ(dir.read("prefs.json.bad"), "{\"mHard\":");
    p.setInt("mHard", 2);
    EXPECT_EQ(Preferences(dir.file("prefs.json")).getInt("mHard", 0), 2);
}

TEST_F(PreferencesTest, NonFiniteFloatIsNotStored) {
    Preferences p(dir.file("prefs.json"));
    p.setFloat("v", 0.5f);
    p.setFloat("v", std::nanf(""));
    EXPECT_FALSE(p.hasKey("v"));
    EXPECT_EQ(Preferences(dir.file("prefs.json")).getFloat("v", 1.f), 1.f);
}

TEST_F(PreferencesTest, FailedWriteReportsAndKeepsOldFile) {
    Preferences p(dir.file("prefs.json"));
    ASSERT_TRUE(p.setInt("FristSave", 0));
    bc::Files::setBeforeRenameHookForTesting([](const std::string&) { return false; });
    EXPECT_FALSE(p.setInt("FristSave", 1));
    bc::Files::setBeforeRenameHookForTesting({});
    EXPECT_EQ(Preferences(dir.file("prefs.json")).getInt("FristSave", -1), 0);
}

TEST_F(PreferencesTest, SharedFollowsTheDataFolderAndStaysValid) {
    Preferences& held = Preferences::shared();
    held.setInt("k", 1);
    {
        TempDataFolder other;
        // The same object, now reading and writing the other folder's file.
        EXPECT_FALSE(held.hasKey("k"));
        held.setInt("k", 2);
        EXPECT_EQ(other.read("prefs.json"), R"({"k":2})");
    }
    EXPECT_EQ(&held, &Preferences::shared());
    EXPECT_EQ(held.getInt("k", 0), 1);
}

}  // namespace
