#include "platform/app/App.hpp"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ads/SimulatedAds.hpp"
#include "platform/app/AppInput.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/app/GameLoop.hpp"
#include "platform/app/MallocTuning.hpp"
#include "platform/app/StopSignals.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/StateDump.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/BackgroundWriter.hpp"

namespace bc {
namespace {

std::unique_ptr<Renderer> makeRenderer(const AppOptions& o) {
    RendererDef def;
    def.windowWidth = o.width;
    def.windowHeight = o.height;
    def.wholeFactorScale = o.wholeScale;
    bool wantsPicture = !o.screenshotFile.empty() || !o.screenshotsAt.empty();
    if (o.headless && !wantsPicture) return Renderer::createNull(def);
    // Without a display (CI, servers) screenshots still come from a real GL ES context: SDL's
    // offscreen driver renders through EGL with no window system. A phone has neither variable and
    // always a screen.
#ifdef __ANDROID__
    const bool noDisplay = false;
#else
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#endif
    if ((o.headless || noDisplay) && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Otherwise a player starting the game over ssh would wait for a window that never opens.
        if (!o.headless)
            std::fprintf(stderr, "blastcave: no display: running without a window%s\n",
                         o.frames < 0 ? " until stopped (Ctrl+C), or pass --frames N" : "");
    }
    auto gl = Renderer::createGl(def);
    if (gl) return gl;
    logWarn("no GL ES 3 context: running without a picture");
    return Renderer::createNull(def);
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return f && f.flush();
}

// Why an output file could not be written, or empty. Asked before the run, so a long run is not
// wasted on a typing error in a path. Only a regular file or a new one will do: a FIFO with no
// reader would hold the game at its last frame for good, and a device is no place for an output.
std::string whyUnwritable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (fs::is_directory(st)) return "it is a folder";
    if (fs::is_fifo(st)) return "it is a FIFO, not a file";
    if (fs::is_character_file(st) || fs::is_block_file(st)) return "it is a device, not a file";
    if (fs::exists(st) && !fs::is_regular_file(st)) return "it is not a regular file";
    if (fs::exists(st)) return access(path.c_str(), W_OK) == 0 ? "" : "it is not writable";
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) return "there is no folder " + dir.string();
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "the folder " + dir.string() + " is not writable";
    return {};
}

// The outputs the options ask for, each with the option that names it.
std::vector<std::pair<std::string, std::string>> outputsOf(const AppOptions& o) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!o.screenshotFile.empty()) out.emplace_back("--screenshot", o.screenshotFile);
    for (auto& [at, file] : o.screenshotsAt) out.emplace_back("--screenshot-at " + std::to_string(at), file);
    if (!o.dumpStateFile.empty()) out.emplace_back("--dump-state", o.dumpStateFile);
    if (!o.recordFile.empty()) out.emplace_back("--record", o.recordFile);
    return out;
}

// Every failure of the command line is one line on stderr.
int fail(int code, const std::string& line) {
    std::fprintf(stderr, "blastcave: %s\n", line.c_str());
    return code;
}

// The terminal shows warnings, errors and the closing state line; the game's debug lines go to the
// debug overlay and to log.txt in the data folder, and to the terminal as well with --verbose.
void routeLog(const AppOptions& opt) {
    setTerminalLogLevel(opt.verbose ? LogLevel::Info : LogLevel::Warn);
    setLogFile(DataFolder::file("log.txt"));
}

}  // namespace

int runApp(int argc, char** argv) {
    tuneMalloc();
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto parsed = parseCommandLine(argc, argv, error);
    if (!parsed) return fail(2, error + "; see --help");
    AppOptions opt = *parsed;
    if (opt.help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }

    routeLog(opt);

    uint64_t seed =
        opt.seed ? *opt.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::seed(seed);

    // The first scene of the build holds the managers that live as long as the application, so it is
    // always built first; a different start scene (--scene, or "startScene" in the project settings)
    // replaces it before the first frame.
    const auto& list = ProjectSettings::get().scenes();
    std::string bootScene = list.empty() ? std::string() : list.front();
    std::string scene = opt.scene;
    if (scene.empty()) {
        const auto& doc = ProjectSettings::get().document();
        scene = doc.contains("startScene") && doc["startScene"].is_string()
                    ? doc["startScene"].get<std::string>()
                    : bootScene;
    }
    if (scene.empty() || !SceneManager::sceneExists(scene)) return fail(1, "unknown scene \"" + scene + "\"");
    for (auto& [option, file] : outputsOf(opt))
        if (std::string why = whyUnwritable(file); !why.empty())
            return fail(1, "cannot write " + option + " " + file + ": " + why);

    AppInput input;
    if (!opt.inputFile.empty() && !input.loadScript(opt.inputFile, error)) return fail(1, error);

    // SDL would turn the signals into a quit event that a headless run never polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals();
    // Fingers arrive as touches of their own; SDL's mouse events made from them would count twice,
    // and so would the touches SDL makes from a mouse (its default on Android).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game is played in landscape only, either way up.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    std::unique_ptr<Renderer> renderer = makeRenderer(opt);
    const bool windowed = !opt.headless && !renderer->isNull();
    // Simulated ads keep real time in a window, the game's clock in a replay.
    SimulatedAds::useRealTimeByDefault(windowed);
    if (windowed && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logWarn(std::string("no game controllers: ") + SDL_GetError());
    if (opt.headless || renderer->isNull())
        AudioSystem::useNullDevice(false);
    else
        AudioSystem::startSdl();

    World world;
    RenderService& render = world.service<RenderService>();
    render.attach(std::move(renderer));
    // Without a picture there is nobody to draw for.
    render.setDrawing(!render.renderer()->isNull());
    input.attach(world);
    if (!bootScene.empty() && bootScene != scene && SceneManager::sceneExists(bootScene))
        world.scenes().loadNow(bootScene);
    if (!world.scenes().loadNow(scene)) return fail(1, "scene \"" + scene + "\" could not be loaded");

    GameLoop loop(world, input, windowed);
    // How long a start takes is worth seeing, and the start benchmark waits for this line.
    loop.onFrameRun = [started](int64_t frame) {
        if (frame != 0) return;
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        logInfo("first frame after " + std::to_string(int(ms + 0.5)) + " ms");
    };
    Application::resetQuit();
    while (opt.frames < 0 || loop.frame() < opt.frames) {
        const int64_t frame = loop.frame();
        // Asked before the frame is run; a paused turn leaves them for the frame when it comes.
        for (auto& [at, file] : opt.screenshotsAt)
            if (at == frame) render.requestScreenshot(file);
        if (frame == opt.resetGlAt && render.renderer() && !render.renderer()->loseContextForTesting())
            logWarn("--reset-gl-at: there is no GL context to lose");
        if (!opt.screenshotFile.empty() && opt.frames >= 0 && frame == opt.frames - 1)
            render.requestScreenshot(opt.screenshotFile);
        GameLoop::Turn turn = loop.turn();
        if (turn == GameLoop::Turn::Quit) break;
        if (Application::quitRequested() || stopSignal()) break;
    }
    const int64_t frame = loop.frame();
    // The last throws' writes are finished before anything else: the player saw them.
    BackgroundWriter::flushAll();

    // Without --frames the last frame is only known at the end: draw it once more for the picture.
    if (!opt.screenshotFile.empty() && opt.frames < 0 && render.renderer()) {
        render.requestScreenshot(opt.screenshotFile);
        render.onRender(world);
    }
    // Every output is attempted; the first that failed is the one line of the exit.
    std::string failed;
    if (!render.failedScreenshot().empty())
        failed =
            "cannot write the screenshot " + render.failedScreenshot() +
            (render.renderer() && render.renderer()->isNull() ? ": there is no picture without GL ES 3" : "");
    if (!opt.recordFile.empty() && !input.saveRecording(opt.recordFile) && failed.empty())
        failed = "cannot write the recording " + opt.recordFile;
    if (!opt.dumpStateFile.empty() && !writeText(opt.dumpStateFile, dumpState(world).dump(1)) &&
        failed.empty())
        failed = "cannot write the state dump " + opt.dumpStateFile;
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash(world)));
    std::printf("frames=%lld scene=%s seed=%llu state=%s\n", static_cast<long long>(frame),
                world.scenes().activeSceneName().c_str(), static_cast<unsigned long long>(seed), hash);
    AudioSystem::shutdown();
    if (!failed.empty()) return fail(1, failed);
    if (int s = stopSignal())
        return fail(128 + s, std::string("stopped by ") + stopSignalName(s) + " after " +
                                 std::to_string(frame) + " frames; the outputs are written");
    return 0;
}

}  // namespace bc
