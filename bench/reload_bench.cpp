// Scene loads and steady frames. 1,000 loads in one process, menu and caves in turn, must leave the
// live objects, routines and resident memory where they were after the first round; and a steady
// frame of any scene must not touch the disk (read calls of the whole process, not just the save's).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFigures.hpp"
#include "audio/AudioManager.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "support/ReadCalls.hpp"

namespace {

double rssMiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The music changes the game makes on these scene changes: a run started from the menu stops the
// menu's track, a run left for the menu the run's.
void switchMusic(bool toMenu) {
    if (toMenu)
        UI_Manager::menuMusic();
    else if (AudioManager* audio = AudioManager::instance.get())
        audio->Stop_BGM("MenuBGM1");
}

void BM_Reloads1000(benchmark::State& state) {
    bc::setLogToStderr(false);
    std::vector<std::string> caves;
    for (const std::string& s : bc::ProjectSettings::get().scenes())
        if (s.rfind("Cave_", 0) == 0) caves.push_back(s);
    for (auto _ : state) {
        bc::World world;
        world.scenes().loadNow("Logo");
        for (int i = 0; i < 3; ++i) world.step();
        size_t objectsAtStart = 0, routinesAtStart = 0;
        double rssAtStart = 0;
        int loads = 0;
        // Menu, a cave, menu, the next cave...: after the first round every scene has been seen once.
        for (int round = 0; loads < 1000; ++round) {
            const bool menu = loads % 2 == 0;
            const std::string scene = menu ? "Menu_01" : caves[size_t(loads / 2) % caves.size()];
            switchMusic(menu);
            if (!world.scenes().loadNow(scene)) {
                state.SkipWithError(("scene " + scene + " did not load").c_str());
                return;
            }
            ++loads;
            for (int i = 0; i < 3; ++i) world.step();
            if (loads == int(2 * caves.size())) {
                objectsAtStart = world.objects().size();
                routinesAtStart = world.routineCount();
                rssAtStart = rssMiB();
            }
        }
        // The last load was the same cave as the one the start figures were taken on.
        std::printf(
            "after %d loads: %zu objects (%zu after the first round), %zu routines (%zu), RSS %.1f MiB "
            "(%.1f)\n",
            loads, world.objects().size(), objectsAtStart, world.routineCount(), routinesAtStart, rssMiB(),
            rssAtStart);
        benchfig::report("objects_after_1000_loads", double(world.objects().size()), "objects");
        benchfig::report("objects_growth_1000_loads", double(world.objects().size()) - double(objectsAtStart),
                         "objects");
        benchfig::report("routines_growth_1000_loads", double(world.routineCount()) - double(routinesAtStart),
                         "routines");
        benchfig::report("rss_growth_1000_loads", rssMiB() - rssAtStart, "MiB");
    }
    bc::setLogToStderr(true);
}
BENCHMARK(BM_Reloads1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DiskReadsEveryScene(benchmark::State& state) {
    bc::setLogToStderr(false);
    double worst = 0;
    for (auto _ : state) {
        for (const std::string& scene : bc::ProjectSettings::get().scenes()) {
            bc::World world;
            world.scenes().loadNow("Logo");
            world.step();
            if (!world.scenes().loadNow(scene)) continue;
            for (int i = 0; i < 120; ++i) world.step();
            const long before = readCalls();
            // What reading the count costs itself.
            const long own = readCalls() - before;
            for (int i = 0; i < 600; ++i) world.step();
            const double perFrame = double(readCalls() - before - 2 * own) / 600.0;
            std::printf("steady frames of %s: %.3f read calls per frame\n", scene.c_str(), perFrame);
            worst = std::max(worst, perFrame);
        }
    }
    benchfig::report("disk_reads_per_frame_every_scene", worst, "reads");
    bc::setLogToStderr(true);
}
BENCHMARK(BM_DiskReadsEveryScene)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
