// "enemies_50_frame": what 50 walking enemies add to a cave frame while they think, walk after
// the player and cast their sight rays (the whole frame with them is reported beside it).
#include <chrono>
#include <vector>

#include "BenchFigures.hpp"
#include "cave/RandomMapBronManager.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/tiles/Tilemap.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double framesSeconds(bc::World& world, int n) {
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) world.step();
    return std::chrono::duration<double>(Clock::now() - t0).count() / n;
}

void BM_Enemies50Frame(benchmark::State& state) {
    bc::setLogToStderr(false);
    bc::Random::seed(5);
    bc::World world;
    if (!world.scenes().loadNow("Cave_3")) {
        state.SkipWithError("Cave_3 did not load");
        return;
    }
    world.step();
    // The rooms would add enemies of their own.
    for (LVLManager* r : world.findAll<LVLManager>()) world.destroy(&r->gameObject());
    auto* gen = world.findFirst<RandomMapBronManager>();
    bc::Tilemap* destory = world.find("Destory")->getComponent<bc::Tilemap>();
    const bc::Cell o = gen->mapOrginPos, wh = gen->mapeSize_WH;
    // A hall dug out at the top of the map, eight rows high, the hero at its left end.
    for (int x = o.x; x < o.x + wh.x; ++x)
        for (int y = o.y - 7; y <= o.y; ++y) destory->setTile({x, y}, nullptr);
    const float floor = float(o.y - 7);
    world.find("Player")->transform().setPosition({float(o.x) + 1.5f, floor, 0});
    world.step();
    const double without = framesSeconds(world, 600);

    bc::GameObject* walker = bc::TemplateLibrary::get().find("Enemy_Walker");
    for (int i = 0; i < 50; ++i) {
        const float x = float(o.x) + 1.f + float(i % 25) * (float(wh.x) - 2.f) / 25.f;
        world.instantiate(*walker, bc::Vec3{x, floor + 0.46f + float(i / 25) * 3.f, 0});
    }
    world.step();
    framesSeconds(world, 120);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.step();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double with = state.iterations() ? total / double(state.iterations()) : 0;
    benchfig::report("enemies_50_frame", (with - without) * 1e6, "us");
    benchfig::report("enemies_50_cave_frame", with * 1e6, "us");
}
BENCHMARK(BM_Enemies50Frame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
