/*
 * Sends each line to stderr, unless that is switched off, and keeps the latest 256 in memory.
 * Nothing here locks, so calls must not overlap between threads.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <deque>

namespace bc {
namespace {
constexpr size_t kRingSize = 256;
std::deque<std::string>& ring() {
    // Created on first use, so static initialisers can log too.
    static std::deque<std::string> r;
    return r;
}
bool g_toStderr = true;
}  // namespace

void logLine(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warn ? "warn: " : "";
    // A string_view need not end in a zero byte, so its length is passed along.
    if (g_toStderr) std::fprintf(stderr, "%s%.*s\n", prefix, int(line.size()), line.data());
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

}  // namespace bc
