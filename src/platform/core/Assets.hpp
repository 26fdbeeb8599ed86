#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bc {

// The folder of scenes, templates, sprites and sounds: BLASTCAVE_ASSET_DIR from the environment if
// set, else the one the build was made with.
std::string assetRoot();
std::string assetPath(std::string_view relative);
// Whole text of an asset file, or nullopt (with no log line: callers say what was missing).
std::optional<std::string> readAssetText(std::string_view relative);

}  // namespace bc
