// Input at scale: "input_script_80k_reversed" (ms to read a script of 80,000 lines written in reverse
// frame order) and "touch_down_100k" (ms for a frame that applies 100,000 new fingers).
#include <chrono>
#include <string>

#include "BenchFigures.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"

using namespace bc;

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ScriptReversed(benchmark::State& state) {
    std::string text;
    // The first line is "79999 key_down a" and the last is frame 0, so each line belongs before
    // all those already read: a reader inserting in order would shift its whole list every time.
    for (int f = 80000 - 1; f >= 0; --f) text += std::to_string(f) + " key_down a\n";
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(InputScript::parse(text));
    benchfig::report("input_script_80k_reversed", msSince(t0) / double(state.iterations()), "ms");
}
BENCHMARK(BM_ScriptReversed)->Unit(benchmark::kMillisecond);

void BM_ManyTouches(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new world for each iteration, since the fingers are never lifted and the same ids must
        // arrive as new ones.
        World world;
        Input& in = world.service<Input>();
        for (int b = 0; b < 4; ++b) {
            std::string name = "B";
            name += std::to_string(b);
            // Button 2 spans x 0.5 to 0.7 and y 0.8 to 1; the fingers at y 0.3 fall outside all
            // four.
            in.addTouchButton(name, {b * 0.25f, 0.8f, b * 0.25f + 0.2f, 1});
        }
        for (int id = 0; id < 100000; ++id) in.push(InputEvent::touchDown(id, 0.5f, 0.3f));
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        world.step();
        world.step();
        // Sums both steps, but neither the setup nor the world's destruction at the end of the
        // iteration.
        total += msSince(t0);
    }
    benchfig::report("touch_down_100k", total / double(state.iterations()), "ms");
}
BENCHMARK(BM_ManyTouches)->Unit(benchmark::kMillisecond);
}  // namespace

BENCH_MAIN_WITH_FIGURES()
