#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bc {

// A window side beyond 8K: enough for any screen, and a picture of it still fits in memory.
inline constexpr int kMaxWindowSide = 8192;

// What the game was started with. Every option is optional.
struct AppOptions {
    std::string scene;             // --scene NAME: start scene (default: the first of the build's list)
    int64_t frames = -1;           // --frames N: stop after N frames
    std::optional<uint64_t> seed;  // --seed N
    std::string inputFile;         // --input FILE: scripted input
    std::string recordFile;        // --record FILE: record the player's input in the same format
    std::string dumpStateFile;     // --dump-state FILE: JSON of every live object at exit
    std::string screenshotFile;    // --screenshot FILE.png: the last frame as the player saw it
    std::vector<std::pair<int64_t, std::string>> screenshotsAt;  // --screenshot-at FRAME FILE.png
    bool headless = false;           // --headless: null renderer and null audio, as fast as possible
    int width = 1440, height = 810;  // --size WxH: three times the 480 x 270 picture
    bool wholeScale = false;         // --whole-scale: scale the picture by whole factors only
    bool verbose = false;            // --verbose: the debug log's info lines on the terminal too
    int64_t resetGlAt = -1;          // --reset-gl-at N: lose the GL context before frame N, as a phone may
    bool help = false;
};

// Parses argv; on a bad option (or --screenshot-at past --frames) returns nullopt and sets error to
// one line saying why.
std::optional<AppOptions> parseCommandLine(int argc, const char* const* argv, std::string& error);
std::string usageText();

}  // namespace bc
