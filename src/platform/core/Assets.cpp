#include "platform/core/Assets.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bc {

std::string assetRoot() {
    if (const char* env = std::getenv("BLASTCAVE_ASSET_DIR"); env && *env) return env;
#ifdef BLASTCAVE_ASSET_DIR
    return BLASTCAVE_ASSET_DIR;
#else
    return "assets";
#endif
}

std::string assetPath(std::string_view relative) {
    return assetRoot() + "/" + std::string(relative);
}

std::optional<std::string> readAssetText(std::string_view relative) {
    // Asset names come from data; refuse anything that climbs out of the asset folder.
    if (relative.find("..") != std::string_view::npos || (!relative.empty() && relative[0] == '/'))
        return std::nullopt;
    std::ifstream f(assetPath(relative), std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace bc
