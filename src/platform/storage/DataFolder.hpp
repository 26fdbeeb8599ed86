#pragma once
#include <string>
#include <string_view>

namespace bc {

// The persistent data folder: BLASTCAVE_DATA_DIR if set, else SDL's preference path for the game.
// The folder is created on first use. Paths are returned without a trailing slash.
class DataFolder {
  public:
    static std::string path();
    // path() + "/" + name.
    static std::string file(std::string_view name);
    // Points the folder somewhere else (tests); an empty path goes back to the normal lookup.
    static void setPathForTesting(const std::string& p);
    // Bumped whenever the folder changes, so caches keyed on it can notice.
    static unsigned generation();
};

}  // namespace bc
