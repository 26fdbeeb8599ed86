/*
 * Reads whole asset files into strings and lists folders from a text index. A root is chosen
 * first, then joined to a relative path that must pass the name check before anything is opened.
 * Listing reads the index through the same reader, keeps it per root in a map shared by all
 * threads under one mutex, and filters it on each call.
 */
#include "platform/core/Assets.hpp"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/core/Log.hpp"

namespace bc {
namespace {

constexpr const char* kIndexName = "index.txt";

std::mutex& indexMutex() {
    static std::mutex m;
    return m;
}
// Keyed by the root string; touch it only with indexMutex() held.
std::map<std::string, std::vector<std::string>>& indexes() {
    static std::map<std::string, std::vector<std::string>> m;
    return m;
}

std::string joined(const std::string& root, std::string_view relative) {
    return root.empty() ? std::string(relative) : root + "/" + std::string(relative);
}

#ifndef __ANDROID__
bool holdsIndex(const std::string& dir) {
    struct stat st{};
    return ::stat((dir + "/" + kIndexName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Beside the executable (the build tree, a copied folder), or where an install puts it.
std::string rootBesideExecutable() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    for (const std::string& c : {dir + "/assets", dir + "/../share/blastcave/assets"})
        if (!dir.empty() && holdsIndex(c)) return c;
    logWarn("assets: no assets beside the executable (" + dir + "); trying ./assets");
    return "assets";
}
#endif

}  // namespace

std::string assetRoot() {
    // Looked up on every call, and an empty value counts as unset; the search beside the
    // executable runs once and its result stays.
    if (const char* env = std::getenv("BLASTCAVE_ASSET_DIR"); env && *env) return env;
#ifdef __ANDROID__
    return "";
#else
    static const std::string root = rootBesideExecutable();
    return root;
#endif
}

std::string assetPath(std::string_view relative) {
    return joined(assetRoot(), relative);
}

// Refuses ".." anywhere, not just as a path component: "sounds/a.json" passes, "sounds/a..b.json"
// does not.
bool safeAssetName(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    return relative.find("..") == std::string_view::npos && relative.find('\\') == std::string_view::npos;
}

std::optional<std::string> readAssetText(std::string_view relative, size_t maxBytes) {
    return readAssetFrom(assetRoot(), relative, maxBytes);
}

std::optional<std::string> readAssetFrom(const std::string& root, std::string_view relative, size_t maxBytes) {
    if (!safeAssetName(relative)) return std::nullopt;
    const std::string path = joined(root, relative);
#ifndef __ANDROID__
    // A folder or a FIFO named like an asset would open and then fail or block: only regular files.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > maxBytes)
        return std::nullopt;
#endif
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out;
    // Negative when SDL cannot tell the size; the read loop then enforces the limit by itself.
    const Sint64 size = SDL_RWsize(rw);
    if (size > Sint64(maxBytes)) {
        SDL_RWclose(rw);
        return std::nullopt;
    }
    if (size > 0) out.reserve(size_t(size));
    char buf[16384];
    while (size_t n = SDL_RWread(rw, buf, 1, sizeof buf)) {
        out.append(buf, n);
        // Checked after each append, so the text exceeds the limit by at most one buffer before it
        // is given up.
        if (out.size() > maxBytes) {
            SDL_RWclose(rw);
            return std::nullopt;
        }
    }
    SDL_RWclose(rw);
    return out;
}

std::vector<std::string> listAssets(std::string_view folder, std::string_view extension) {
    return listAssetsFrom(assetRoot(), folder, extension);
}

std::vector<std::string> listAssetsFrom(const std::string& root, std::string_view folder,
                                        std::string_view extension) {
    // Held across the file read too, so threads asking for a new root together load its index
    // once.
    std::lock_guard lock(indexMutex());
    auto it = indexes().find(root);
    if (it == indexes().end()) {
        std::vector<std::string> files;
        if (auto text = readAssetFrom(root, kIndexName)) {
            size_t at = 0;
            while (at < text->size()) {
                size_t end = text->find('\n', at);
                if (end == std::string::npos) end = text->size();
                std::string line = text->substr(at, end - at);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // Also skips blank lines, since an empty name is refused.
                if (safeAssetName(line)) files.push_back(std::move(line));
                at = end + 1;
            }
            // The filter below keeps this order, which SoundBank::find needs for its binary
            // search.
            std::sort(files.begin(), files.end());
        } else {
            logWarn("assets: no " + joined(root, kIndexName) + "; its folders list nothing");
        }
        // A missing index is stored as an empty list, so its warning comes once per root until
        // dropAssetIndexes().
        it = indexes().emplace(root, std::move(files)).first;
    }
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<std::string> out;
    for (const std::string& f : it->second) {
        // Requires a non-empty stem: for "sounds/" and ".json" (7 + 5), the 12 characters of
        // "sounds/.json" are dropped. It also keeps the subtraction in the extension test from
        // wrapping.
        if (f.size() <= prefix.size() + extension.size() || f.compare(0, prefix.size(), prefix) != 0) continue;
        if (f.find('/', prefix.size()) != std::string::npos) continue;
        if (f.compare(f.size() - extension.size(), extension.size(), extension) != 0) continue;
        out.push_back(f);
    }
    return out;
}

void dropAssetIndexes() {
    std::lock_guard lock(indexMutex());
    indexes().clear();
}

}  // namespace bc
