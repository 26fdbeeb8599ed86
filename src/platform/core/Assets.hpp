#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// The game's assets (scenes, templates, sprites, sounds, texts) are read through one reader on
// SDL_RWops: from the APK's assets on Android, from files on desktop. An APK's assets cannot be
// listed, so folders are listed from index.txt at the asset root (one relative path a line, made at
// build time).

// The asset root, found at run time: BLASTCAVE_ASSET_DIR from the environment if set; on Android
// the package (an empty root); else "assets" beside the executable, or ../share/blastcave/assets
// from it (an installed copy), whichever holds an index.
std::string assetRoot();
// root + "/" + relative, as log lines name an asset.
std::string assetPath(std::string_view relative);
// The asset's relative path is one the reader accepts: no "..", no absolute path, no backslash.
bool safeAssetName(std::string_view relative);

constexpr size_t kMaxAssetBytes = 8u << 20;
// Whole content of an asset, or nullopt for a missing, unsafe or oversized one (with no log line:
// callers say what was missing).
std::optional<std::string> readAssetText(std::string_view relative, size_t maxBytes = kMaxAssetBytes);
// The same from an explicit root (a folder a test made, or the package's ""), through the same reader.
std::optional<std::string> readAssetFrom(const std::string& root, std::string_view relative,
                                         size_t maxBytes = kMaxAssetBytes);

// The index's files directly inside folder (relative to the root, no trailing slash) whose names end
// in extension, as relative paths, sorted. A root without an index lists nothing (one log line).
std::vector<std::string> listAssets(std::string_view folder, std::string_view extension);
std::vector<std::string> listAssetsFrom(const std::string& root, std::string_view folder,
                                        std::string_view extension);
// Forgets the indexes read so far (low memory; tests that rewrite a folder).
void dropAssetIndexes();

}  // namespace bc
