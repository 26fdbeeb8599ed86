// Every log line also goes to SDL's log, which is logcat on a phone; desktop terminals keep one copy.
#include "platform/core/Log.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<SDL_LogPriority, std::string>> g_seen;

void capture(void*, int category, SDL_LogPriority priority, const char* message) {
    if (category == bc::kSdlLogCategory) g_seen.emplace_back(priority, message);
}

TEST(Log, LinesReachSdlsLogWithTheirLevelAndStayQuietThereOnDesktop) {
    SDL_LogOutputFunction oldFn = nullptr;
    void* oldData = nullptr;
    SDL_LogGetOutputFunction(&oldFn, &oldData);
    SDL_LogSetOutputFunction(&capture, nullptr);
    bc::setLogToStderr(false);
    g_seen.clear();
    // Below SDL's printing threshold by default off a phone: stderr already has the line.
    bc::logError("quiet");
    EXPECT_TRUE(g_seen.empty());
    SDL_LogSetPriority(bc::kSdlLogCategory, SDL_LOG_PRIORITY_VERBOSE);
    bc::logInfo("first frame after 12 ms");
    bc::logWarn("tiles: no tiles.json");
    bc::logError("save: write failed");
    bc::logInfo("100% of 5");  // a line is text, never a format
    SDL_LogResetPriorities();
    SDL_LogSetOutputFunction(oldFn, oldData);
    bc::setLogToStderr(true);
    const std::vector<std::pair<SDL_LogPriority, std::string>> want = {
        {SDL_LOG_PRIORITY_INFO, "first frame after 12 ms"},
        {SDL_LOG_PRIORITY_WARN, "tiles: no tiles.json"},
        {SDL_LOG_PRIORITY_ERROR, "save: write failed"},
        {SDL_LOG_PRIORITY_INFO, "100% of 5"}};
    EXPECT_EQ(g_seen, want);
}

}  // namespace
