#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class LogLevel { Info, Warn, Error };

// Debug log. Every line goes to an in-memory ring of recent lines (which the debug overlay and
// tests read) and to the log file once one is set; the terminal (stderr) gets warnings and errors,
// and info lines (the game's debug lines) only when asked to (--verbose).
void logInfo(std::string_view line);
void logWarn(std::string_view line);
void logError(std::string_view line);
void logLine(LogLevel level, std::string_view line);

// The most recent lines, oldest first (at most 256).
std::vector<std::string> recentLogLines();
void clearLogRing();
// Tests silence stderr output while keeping the ring.
void setLogToStderr(bool on);
// The lowest level that reaches the terminal: Warn unless set.
void setTerminalLogLevel(LogLevel lowest);
// Starts a fresh log file at path (the lines logged so far first), or stops writing one (empty
// path). False, with a warning, when the file cannot be opened.
bool setLogFile(const std::string& path);
// The SDL log category of the game's lines (SDL_LOG_CATEGORY_CUSTOM): logcat shows it on Android.
constexpr int kSdlLogCategory = 19;

}  // namespace bc
