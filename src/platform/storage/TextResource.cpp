#include "platform/storage/TextResource.hpp"

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace bc {
namespace {
std::string g_folder;

// The texts folder as a root of its own, or the asset root with "texts/" before every name.
std::optional<std::string> readText(const std::string& file) {
    return g_folder.empty() ? readAssetText("texts/" + file) : readAssetFrom(g_folder, file);
}
}  // namespace

std::string TextResource::load(std::string_view name) {
    // Names come from scene data; keep them inside the texts folder.
    if (!safeAssetName(name)) {
        logWarn("text resource: refused name \"" + std::string(name) + "\"");
        return {};
    }
    const std::string base(name);
    for (const std::string& file : {base, base + ".txt"})
        if (auto text = readText(file)) return *text;
    logWarn("text resource: no text named \"" + std::string(name) + "\"");
    return {};
}

void TextResource::setFolderForTesting(const std::string& f) {
    g_folder = f;
}

}  // namespace bc
