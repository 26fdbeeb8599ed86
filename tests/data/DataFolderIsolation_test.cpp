// Tests never reach the player's own data folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/TempDataFolder.hpp"

namespace fs = std::filesystem;

namespace {

// Both paths go through weakly_canonical, which resolves links and also accepts a path whose end
// does not exist yet. The slash added to the folder keeps a sibling from matching: /tmp/ab is not
// under /tmp/a. The folder itself does not count as under itself.
bool under(const std::string& path, const fs::path& folder) {
    const std::string f = fs::weakly_canonical(folder).string() + "/";
    return fs::weakly_canonical(path).string().rfind(f, 0) == 0;
}

TEST(DataFolderIsolation, TheProgramStartsInATemporaryDataFolderAndHome) {
    const fs::path tmp = fs::temp_directory_path();
    // These two must end the test on null, because the checks below build a std::string from the
    // value.
    ASSERT_NE(std::getenv("BLASTCAVE_DATA_DIR"), nullptr);
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_TRUE(under(std::getenv("BLASTCAVE_DATA_DIR"), tmp)) << std::getenv("BLASTCAVE_DATA_DIR");
    EXPECT_TRUE(under(std::getenv("HOME"), tmp)) << std::getenv("HOME");
    EXPECT_TRUE(under(bc::DataFolder::path(), tmp)) << bc::DataFolder::path();
    // Even code that asks SDL for the preference path directly lands in the temporary HOME.
    char* pref = SDL_GetPrefPath("Fernkit", "Blastcave");
    ASSERT_NE(pref, nullptr);
    EXPECT_TRUE(under(pref, tmp)) << pref;
    // SDL hands over ownership of the returned string, and it must go back through SDL_free.
    SDL_free(pref);
}

TEST(DataFolderIsolation, TempDataFolderIsFreshAndGivesTheFolderBack) {
    const std::string outer = bc::DataFolder::path();
    std::string inner;
    {
        // Declared before the world, so the world is destroyed first, while its data folder still
        // exists.
        TempDataFolder data;
        inner = data.path();
        EXPECT_NE(inner, outer);
        EXPECT_EQ(bc::DataFolder::path(), inner);
        EXPECT_TRUE(fs::is_empty(inner));
        // A scene whose managers write the preferences writes them here and nowhere else.
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        world.step();
        EXPECT_TRUE(data.has("prefs.json"));
        EXPECT_EQ(bc::Preferences::shared().filePath(), data.file("prefs.json"));
    }
    EXPECT_FALSE(fs::exists(inner));
    EXPECT_EQ(bc::DataFolder::path(), outer);
    // Catches a write that slipped past the inner folder into the outer one.
    EXPECT_FALSE(fs::exists(outer + "/prefs.json"));
}

}  // namespace
