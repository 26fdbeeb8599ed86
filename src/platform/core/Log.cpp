#include "platform/core/Log.hpp"

#include <cstdio>
#include <deque>
#include <mutex>

namespace bc {
namespace {
constexpr size_t kRingSize = 256;
// Never destroyed, so a line logged while the process ends (a save written at exit) has a place.
std::deque<std::string>& ring() {
    static auto* r = new std::deque<std::string>;
    return *r;
}
// Lines come from the main thread and from the save writer's.
std::mutex& ringMutex() {
    static auto* m = new std::mutex;
    return *m;
}
bool g_toStderr = true;
}  // namespace

void logLine(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warn ? "warn: " : "";
    std::lock_guard<std::mutex> lock(ringMutex());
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
    std::lock_guard<std::mutex> lock(ringMutex());
    return {ring().begin(), ring().end()};
}
void clearLogRing() {
    std::lock_guard<std::mutex> lock(ringMutex());
    ring().clear();
}
void setLogToStderr(bool on) {
    g_toStderr = on;
}

}  // namespace bc
