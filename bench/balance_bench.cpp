// The balance harness's cost: "balance_run_cave_1", Cave_1 runs of the careful player a minute on
// one core, each from the game's first scene through the menu to the run's end (goal: 50 or more,
// so the full table stays cheap to make).
#include <chrono>

#include "BenchFigures.hpp"
#include "support/bots/BalanceRun.hpp"

namespace {

void BM_BalanceRunCave1(benchmark::State& state) {
    // Seed 1 enters Cave_1 from the menu at its default difficulty.
    bots::RunSpec plan;
    plan.seed = 1;
    plan.style = bots::careful();
    // As the harness does before it shares out the runs.
    bots::renderSoundsOnce();
    double seconds = 0;
    bool inCave = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bots::RunResult r = bots::playRun(plan);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        inCave = inCave && r.cave == "Cave_1";
        benchmark::DoNotOptimize(r.endFrame);
    }
    if (!inCave) state.SkipWithError("seed 1 no longer leads the menu to Cave_1");
    benchfig::report("balance_run_cave_1", state.iterations() ? 60.0 * double(state.iterations()) / seconds : 0,
                     "runs/min");
}
BENCHMARK(BM_BalanceRunCave1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
