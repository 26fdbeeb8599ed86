// "start_to_first_frame": ms from starting the game binary to its first frame of the start scene
// (headless, as CI and a player's first second see it), the median of 20 starts, each on a fresh
// data folder. The game logs "first frame after" once that frame is done; the clock here runs from
// just before the process is spawned to that line, so loading the program counts too.
// "start_to_title_first_frame": the same for a start straight into the title scene.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.hpp"

extern char** environ;

namespace {
std::string gameBinary() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "blastcave").string();
}

// Milliseconds to the first frame, or a negative number when the game did not get there.
double oneStart(const std::string& bin, const std::vector<std::string>& extraArgs) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bc_start_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("BLASTCAVE_DATA_DIR=", 0) && v.rfind("HOME=", 0)) env.push_back(v);
    }
    env.push_back("BLASTCAVE_DATA_DIR=" + tmpl);
    env.push_back("HOME=" + tmpl);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {bin, "--headless", "--frames", "2", "--seed", "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFd[2];
    if (pipe(pipeFd) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 2);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(pipeFd[1]);
    double ms = -1;
    std::string seen;
    char buf[4096];
    ssize_t n;
    while (rc == 0 && (n = read(pipeFd[0], buf, sizeof buf)) > 0) {
        seen.append(buf, size_t(n));
        if (ms < 0 && seen.find("first frame after") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    close(pipeFd[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    std::filesystem::remove_all(tmpl);
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// The median of 20 fresh starts, reported as the figure.
void medianOfStarts(benchmark::State& state, const char* figure, const std::vector<std::string>& extraArgs) {
    std::string bin = gameBinary();
    oneStart(bin, extraArgs);  // the program and its assets into the file cache, as on any second start
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < 20; ++i) runs.push_back(oneStart(bin, extraArgs));
        if (std::any_of(runs.begin(), runs.end(), [](double v) { return v < 0; })) {
            state.SkipWithError("the game did not reach its first frame");
            return;
        }
        std::nth_element(runs.begin(), runs.begin() + 10, runs.end());
        double upper = runs[10];
        std::nth_element(runs.begin(), runs.begin() + 9, runs.end());
        benchfig::report(figure, (runs[9] + upper) / 2, "ms");
    }
}

void BM_StartToFirstFrame(benchmark::State& state) {
    medianOfStarts(state, "start_to_first_frame", {});
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartToTitleFirstFrame(benchmark::State& state) {
    medianOfStarts(state, "start_to_title_first_frame", {"--scene", "Face_01"});
}
BENCHMARK(BM_StartToTitleFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCH_MAIN_WITH_FIGURES()
