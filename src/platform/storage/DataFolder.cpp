/*
 * Chooses the data folder, creates it and remembers the answer, so the lookup runs once until
 * setPathForTesting clears it. file goes through path, and so the first call of either creates the
 * folder.
 */
#include "platform/storage/DataFolder.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.hpp"

namespace bc {
namespace {
std::string g_override;
std::string g_resolved;
unsigned g_generation = 1;

// Stops at one character so that the root "/" survives; "data//" becomes "data".
std::string stripSlash(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

std::string resolve() {
    std::string p;
    if (!g_override.empty()) {
        p = g_override;
    } else if (const char* env = std::getenv("BLASTCAVE_DATA_DIR"); env && *env) {
        // A variable that is set but empty counts as unset.
        p = env;
    } else if (char* pref = SDL_GetPrefPath("Fernkit", "Blastcave")) {
        p = pref;
        // SDL allocated the string, so it is freed once p holds a copy.
        SDL_free(pref);
    } else {
        // No pref path (odd platform, sandbox): fall back to the working folder rather than fail.
        logWarn(std::string("storage: no preference path (") + SDL_GetError() + "), using ./data");
        p = "data";
    }
    p = stripSlash(p);
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // A folder that already exists is no error. After a failure the path is still returned, and
    // only the log tells.
    if (ec) logError("storage: cannot create data folder " + p + ": " + ec.message());
    return p;
}
}  // namespace

std::string DataFolder::path() {
    if (g_resolved.empty()) g_resolved = resolve();
    return g_resolved;
}

std::string DataFolder::file(std::string_view name) {
    return path() + "/" + std::string(name);
}

void DataFolder::setPathForTesting(const std::string& p) {
    g_override = p;
    g_resolved.clear();
    ++g_generation;
}

unsigned DataFolder::generation() {
    return g_generation;
}

}  // namespace bc
