/*
 * Turns argv into an AppOptions in one pass from left to right, then checks the screenshot frames
 * against the frame limit. Options write straight into the result, so a repeated one overrides its
 * earlier value, except --screenshot-at, which adds to a list. The first bad option ends the parse
 * with nullopt and a line in error; on success error is left untouched.
 */
#include "platform/app/CommandLine.hpp"

#include <charconv>
#include <cstring>

namespace bc {
namespace {
template <class T>
bool parseNumber(const char* s, T& out) {
    // The whole text must be the number: "12x" stops at the x, short of end, and is refused.
    // from_chars also fails on empty text, a leading space or plus sign, a value too big for T,
    // and a minus when T is unsigned.
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

std::string usageText() {
    // The size figures are typed in by hand, so a change to kMaxWindowSide or the AppOptions
    // defaults must be repeated here.
    return "usage: blastcave [options]\n"
           "  --scene NAME              start in scene NAME (default: the project's start scene)\n"
           "  --headless                no window, no sound, as fast as possible\n"
           "  --frames N                stop after N frames\n"
           "  --seed N                  seed the random generator\n"
           "  --input FILE              play scripted input (FRAME EVENT ARGS per line)\n"
           "  --record FILE             record your input to FILE in the same format\n"
           "  --screenshot FILE.png     save the last frame\n"
           "  --screenshot-at N FILE    save frame N (may repeat)\n"
           "  --dump-state FILE         write every live object as JSON at exit\n"
           "  --size WxH                window size (default 1440x810, at most 8192x8192)\n"
           "  --whole-scale             scale the picture by whole factors only (bars on every side)\n"
           "  --reset-gl-at N           lose the GL context before frame N and rebuild it (as on a phone)\n"
           "  --verbose                 print the debug log's info lines too (they always go to log.txt\n"
           "                            in the data folder)\n";
}

std::optional<AppOptions> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto need = [&](int n) {
            // Call this before i moves: with argc 3 and the option at 2, need(1) sees 2 + 1 >= 3
            // and refuses.
            if (i + n >= argc) {
                error = a + " needs " + std::to_string(n) + (n == 1 ? " value" : " values");
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later still fails the whole call.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--whole-scale") {
            o.wholeScale = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scene") {
            if (!need(1)) return std::nullopt;
            o.scene = argv[++i];
        } else if (a == "--frames") {
            if (!need(1)) return std::nullopt;
            // Negatives are refused because -1 in the field means no limit was given.
            if (!parseNumber(argv[++i], o.frames) || o.frames < 0) {
                error = "--frames needs a whole number >= 0";
                return std::nullopt;
            }
        } else if (a == "--reset-gl-at") {
            if (!need(1)) return std::nullopt;
            if (!parseNumber(argv[++i], o.resetGlAt) || o.resetGlAt < 0) {
                error = "--reset-gl-at needs a frame number >= 0";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!need(1)) return std::nullopt;
            uint64_t s;
            if (!parseNumber(argv[++i], s)) {
                error = "--seed needs a whole number >= 0";
                return std::nullopt;
            }
            // Set only once parsed, so a seed of 0 stays distinct from no seed.
            o.seed = s;
        } else if (a == "--input") {
            if (!need(1)) return std::nullopt;
            o.inputFile = argv[++i];
        } else if (a == "--record") {
            if (!need(1)) return std::nullopt;
            o.recordFile = argv[++i];
        } else if (a == "--dump-state") {
            if (!need(1)) return std::nullopt;
            o.dumpStateFile = argv[++i];
        } else if (a == "--screenshot") {
            if (!need(1)) return std::nullopt;
            o.screenshotFile = argv[++i];
        } else if (a == "--screenshot-at") {
            if (!need(2)) return std::nullopt;
            int64_t f;
            if (!parseNumber(argv[i + 1], f) || f < 0) {
                error = "--screenshot-at needs a frame number >= 0";
                return std::nullopt;
            }
            // Both values are read relative to the option, then i skips them together.
            o.screenshotsAt.emplace_back(f, argv[i + 2]);
            i += 2;
        } else if (a == "--size") {
            if (!need(1)) return std::nullopt;
            std::string v = argv[++i];
            auto x = v.find('x');
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2", which parseNumber refuses. The npos test must come first, as the substr
            // calls rely on x being found.
            if (x == std::string::npos || !parseNumber(v.substr(0, x).c_str(), o.width) ||
                !parseNumber(v.substr(x + 1).c_str(), o.height) || o.width < 64 || o.height < 64 ||
                o.width > kMaxWindowSide || o.height > kMaxWindowSide) {
                error = "--size needs WIDTHxHEIGHT from 64x64 to " + std::to_string(kMaxWindowSide) + "x" +
                        std::to_string(kMaxWindowSide) + ", e.g. 1280x720";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop because --frames may follow --screenshot-at. Frames count from 0, so
    // --frames 10 accepts 9 and refuses 10; without a limit any frame passes.
    for (auto& [at, file] : o.screenshotsAt)
        if (o.frames >= 0 && at >= o.frames) {
            error = "--screenshot-at " + std::to_string(at) + " is past the last frame: --frames " +
                    std::to_string(o.frames) + " runs frames 0 to " + std::to_string(o.frames - 1);
            return std::nullopt;
        }
    return o;
}

}  // namespace bc
