#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class LogLevel { Info, Warn, Error };

// Debug log: stderr plus an in-memory ring of recent lines, which the debug overlay and tests read.
void logInfo(std::string_view line);
void logWarn(std::string_view line);
void logError(std::string_view line);
void logLine(LogLevel level, std::string_view line);

// The most recent lines, oldest first (at most 256).
std::vector<std::string> recentLogLines();
void clearLogRing();
// Tests silence stderr output while keeping the ring.
void setLogToStderr(bool on);
// The SDL log category of the game's lines (SDL_LOG_CATEGORY_CUSTOM): logcat shows it on Android.
constexpr int kSdlLogCategory = 19;

}  // namespace bc
