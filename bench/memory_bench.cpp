// Peak memory of a cave run: the real game, headless, playing the largest cave for ten seconds of
// game time, measured from outside as the child's peak resident set.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFigures.hpp"

namespace {

// Peak resident set of one headless run in MiB, or -1 when it did not run to its end.
double peakRssOfRun(const std::string& scene, int frames) {
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "blastcave";
    const std::string framesArg = std::to_string(frames);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(game.c_str(), game.c_str(), "--headless", "--scene", scene.c_str(), "--frames",
              framesArg.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(use.ru_maxrss) / 1024.0;
}

void BM_PeakRssCaveRun(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        peak = peakRssOfRun("Cave_7", 600);
        if (peak < 0) {
            state.SkipWithError("the headless cave run failed");
            return;
        }
    }
    benchfig::report("peak_rss_cave_run", peak, "MiB");
}
BENCHMARK(BM_PeakRssCaveRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
