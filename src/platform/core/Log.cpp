/*
 * Sends each log line to the terminal, an optional file, SDL's log and a bounded in-memory ring.
 * The per-level functions all go through logLine, which calls the sinks in turn and then trims the
 * ring. The ring has a second use: opening a log file replays it, so the file also covers what was
 * logged before it was set.
 */
#include "platform/core/Log.hpp"

#include <SDL.h>

#include <cstdio>
#include <deque>

namespace bc {
namespace {
constexpr size_t kRingSize = 256;
// Built on first use, so a line logged while other files' statics are still being set up finds a
// ready ring.
std::deque<std::string>& ring() {
    static std::deque<std::string> r;
    return r;
}
bool g_toStderr = true;
LogLevel g_terminalLevel = LogLevel::Warn;
std::FILE* g_file = nullptr;

const char* prefixOf(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warn ? "warn: " : "";
}

void writeToTerminal(LogLevel level, std::string_view line) {
    // Relies on LogLevel being declared in rising order: Info, Warn, Error. With stderr off,
    // errors are held back too.
    if (!g_toStderr || level < g_terminalLevel) return;
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", prefixOf(level), int(line.size()), line.data());
}

void writeToFile(LogLevel level, std::string_view line) {
    if (!g_file) return;
    std::fprintf(g_file, "%s%.*s\n", prefixOf(level), int(line.size()), line.data());
}

// The header spells the number out so that its users need not include SDL; the build stops if the
// two ever differ.
static_assert(kSdlLogCategory == SDL_LOG_CATEGORY_CUSTOM);

// Every line goes to SDL's log as well, which is logcat on Android. The game's category starts below
// SDL's printing threshold everywhere else, so a terminal never shows a line twice.
void toSdlLog(LogLevel level, std::string_view line) {
#ifdef __ANDROID__
    // The static's initializer runs once, before the first message is sent.
    static const bool shown = (SDL_LogSetPriority(kSdlLogCategory, SDL_LOG_PRIORITY_INFO), true);
    (void)shown;
#endif
    const SDL_LogPriority p = level == LogLevel::Error  ? SDL_LOG_PRIORITY_ERROR
                              : level == LogLevel::Warn ? SDL_LOG_PRIORITY_WARN
                                                        : SDL_LOG_PRIORITY_INFO;
    SDL_LogMessage(kSdlLogCategory, p, "%.*s", int(line.size()), line.data());
}
}  // namespace

void logLine(LogLevel level, std::string_view line) {
    writeToTerminal(level, line);
    writeToFile(level, line);
    toSdlLog(level, line);
    auto& r = ring();
    r.emplace_back(line);
    // The 257th line pushes out the oldest one.
    if (r.size() > kRingSize) r.pop_front();
}

void logInfo(std::string_view line) {
    logLine(LogLevel::Info, line);
}
void logWarn(std::string_view line) {
    logLine(LogLevel::Warn, line);
}
void logError(std::string_view line) {
    logLine(LogLevel::Error, line);
}

std::vector<std::string> recentLogLines() {
    return {ring().begin(), ring().end()};
}
void clearLogRing() {
    ring().clear();
}
void setLogToStderr(bool on) {
    g_toStderr = on;
}
void setTerminalLogLevel(LogLevel lowest) {
    g_terminalLevel = lowest;
}

bool setLogFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) {
        // g_file is null by now, so this warning reaches the other sinks only.
        logWarn("log: cannot write " + path + "; the log stays on screen only");
        return false;
    }
    // Line by line, so the file holds everything up to a crash.
    std::setvbuf(g_file, nullptr, _IOLBF, 0);
    // The ring keeps bare text without levels, so replayed lines lack the "warn: " and "error: "
    // prefixes that later ones get.
    for (const std::string& l : ring()) std::fprintf(g_file, "%s\n", l.c_str());
    return true;
}

}  // namespace bc
