/*
 * Finds a named text in the texts folder and returns its contents. The name is vetted before it
 * becomes part of a path, then tried as given and with ".txt" added.
 */
#include "platform/storage/TextResource.hpp"

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Files.hpp"

namespace bc {
namespace {
std::string g_folder;

// Looked up on each load, so a test folder takes effect at once and an empty one restores the
// assets folder.
std::string folder() {
    return g_folder.empty() ? assetPath("texts") : g_folder;
}

// Names come from scene data; keep them inside the texts folder.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}
}  // namespace

std::string TextResource::load(std::string_view name) {
    if (!safeName(name)) {
        logWarn("text resource: refused name \"" + std::string(name) + "\"");
        return {};
    }
    std::string text;
    const std::string base = folder() + "/" + std::string(name);
    for (const std::string& p : {base, base + ".txt"}) {
        ReadStatus s = Files::read(p, text);
        if (s == ReadStatus::Ok) return text;
        // Only a missing file leads to the next candidate; any other failure ends the search.
        if (s != ReadStatus::Missing) return {};
    }
    logWarn("text resource: no text named \"" + std::string(name) + "\"");
    return {};
}

void TextResource::setFolderForTesting(const std::string& f) {
    g_folder = f;
}

}  // namespace bc
