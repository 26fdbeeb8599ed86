// Frame overhead of the core runtime: "frame_10k_objects" and "routines_10k".
#include <chrono>

#include "BenchFigures.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

using namespace bc;

namespace {
// The increment is all the work an object does, so the measured time is almost wholly the loop's
// own cost of reaching 10,000 components.
struct Empty : Component {
    int n = 0;
    void onFrame() override { ++n; }
};

// Registered like every game component, so the frame loop knows it has only an every-frame call.
BC_COMPONENT(Empty) {}

struct Waiter : Component {
    Routine loop() {
        // Never returns: each resume runs straight to the next suspension, so all 10,000 routines
        // stay alive for the whole measurement and none drops out of the count.
        for (;;) co_await NextFrame{};
    }
};

void BM_Frame10kObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o")->addComponent<Empty>();
    // One frame runs before the clock starts, so what new objects cost only once stays out of the
    // figure.
    world.step();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) world.step();
    // Total seconds of the whole loop, not of one frame; the division by the iterations comes
    // afterwards.
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchfig::report("frame_10k_objects", benchfig::usPerIteration(state, s), "us");
}
BENCHMARK(BM_Frame10kObjects)->Unit(benchmark::kMicrosecond);

void BM_Routines10k(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) {
        auto* w = world.createObject("r")->addComponent<Waiter>();
        w->startRoutine(w->loop());
    }
    world.step();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) world.step();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchfig::report("routines_10k", benchfig::usPerIteration(state, s), "us");
}
BENCHMARK(BM_Routines10k)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCH_MAIN_WITH_FIGURES()
