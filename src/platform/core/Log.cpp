#include "platform/core/Log.hpp"

#include <cstdio>
#include <deque>

namespace bc {
namespace {
constexpr size_t kRingSize = 256;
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
    if (!g_toStderr || level < g_terminalLevel) return;
    std::fprintf(stderr, "%s%.*s\n", prefixOf(level), int(line.size()), line.data());
}

void writeToFile(LogLevel level, std::string_view line) {
    if (!g_file) return;
    std::fprintf(g_file, "%s%.*s\n", prefixOf(level), int(line.size()), line.data());
}
}  // namespace

void logLine(LogLevel level, std::string_view line) {
    writeToTerminal(level, line);
    writeToFile(level, line);
    auto& r = ring();
    r.emplace_back(line);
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
        logWarn("log: cannot write " + path + "; the log stays on screen only");
        return false;
    }
    // Line by line, so the file holds everything up to a crash.
    std::setvbuf(g_file, nullptr, _IOLBF, 0);
    for (const std::string& l : ring()) std::fprintf(g_file, "%s\n", l.c_str());
    return true;
}

}  // namespace bc
