// Cost of the cave: generating the largest cave into its grids, one blast of radius 3 through the
// breakable grid with its collider and drawing updated, and a frame of 200 homing money pickups.
#include <chrono>
#include <vector>

#include "BenchFigures.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "bombs/Money.hpp"
#include "cave/RandomMapBronManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TilemapRenderer.hpp"
#include "run/GameManager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Converts a clock duration to seconds as a double, the unit in which the benchmarks here add up
// their totals.
double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Generates into one loaded scene again and again. If the scene does not load, the benchmark is
// marked as failed and returns before touching any of its objects.
void BM_CaveGenerate(benchmark::State& state) {
    bc::setLogToStderr(false);
    bc::World world;
    if (!world.scenes().loadNow("Cave_7")) {
        state.SkipWithError("Cave_7 did not load");
        return;
    }
    world.step();
    auto* gen = world.findFirst<RandomMapBronManager>();
    bc::Tilemap* destory = world.find("Destory")->getComponent<bc::Tilemap>();
    const bc::Cell o = gen->mapOrginPos, wh = gen->mapeSize_WH;
    double total = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the breakable grid so that each generation starts from the same state. The cave
        // extends downward from its origin, so y counts down, and both ends of the y range are
        // included.
        for (int x = o.x; x < o.x + wh.x; ++x)
            for (int y = o.y; y >= o.y - wh.y; --y) destory->setTile({x, y}, nullptr);
        // Seeds 1, 2, 3 and so on: the figure averages over different caves, yet the sequence is
        // the same on each run.
        bc::Random::seed(seed++);
        // Each switch is turned on again before every call, so no iteration depends on how the
        // previous generate left them.
        gen->run = gen->BronRock = gen->BronRoom = gen->BronMoney = gen->BronBox = gen->BronBG = true;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        gen->generate();
        total += seconds(Clock::now() - t0);
    }
    benchfig::report("cave_generate", benchfig::usPerIteration(state, total) / 1000.0, "ms");
}
BENCHMARK(BM_CaveGenerate)->Unit(benchmark::kMicrosecond);

// Measures a blast together with the collider and drawing updates it causes, always on the same
// restored patch of rock.
void BM_BreakRadius3(benchmark::State& state) {
    bc::setLogToStderr(false);
    bc::World world;
    if (!world.scenes().loadNow("Cave_1")) {
        state.SkipWithError("Cave_1 did not load");
        return;
    }
    world.step();
    auto* breaker = world.findFirst<DestoryTilemap>();
    bc::Tilemap* destory = world.find("Destory")->getComponent<bc::Tilemap>();
    auto* renderer = destory->gameObject().getComponent<bc::TilemapRenderer>();
    auto& physics = bc::PhysicsService::of(world).world();
    auto* gen = world.findFirst<RandomMapBronManager>();
    const bc::TileAsset* earth = gen->earthTiles[0].tile;
    // A fixed point 8 tiles below the cave's origin, so each iteration breaks the same place.
    const bc::Vec2 at{9.f, float(gen->mapOrginPos.y - 8)};
    bc::DrawList list;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Refills a 9 x 9 square, 4 cells to each side of the centre, which covers the blast
        // radius of 3. For x this is 5 to 13.
        for (int x = int(at.x) - 4; x <= int(at.x) + 4; ++x)
            for (int y = int(at.y) - 4; y <= int(at.y) + 4; ++y) destory->setTile({x, y}, earth);
        // Collider and drawing are brought up to date with the refill while timing is paused.
        // Otherwise the timed calls below would also pay for the refill's changes.
        physics.syncGridShapes();
        list.clear();
        renderer->draw(list, {at.x - 20, at.y - 10}, {at.x + 20, at.y + 10});
        state.ResumeTiming();
        const auto t0 = Clock::now();
        breaker->checkTileMapeDestory(at, 3.f);
        // The timed part repeats the same sync and draw, now needed only for the cells the blast
        // changed.
        physics.syncGridShapes();
        list.clear();
        renderer->draw(list, {at.x - 20, at.y - 10}, {at.x + 20, at.y + 10});
        total += seconds(Clock::now() - t0);
        state.PauseTiming();
        // The pickups and puffs it made leave before the next blast.
        world.step();
        // rfind with position 0 tests for a prefix, so any object whose name starts with TilePuff
        // is removed, whatever follows.
        for (auto& obj : world.objects())
            if (obj->getComponent<Money>() || obj->name().rfind("TilePuff", 0) == 0) world.destroy(obj.get());
        world.step();
        state.ResumeTiming();
    }
    benchfig::report("break_radius_3", benchfig::usPerIteration(state, total), "us");
}
BENCHMARK(BM_BreakRadius3)->Unit(benchmark::kMicrosecond);

// Builds a bare world with no scene: a player, a GameManager that points to it, and 200 pickups
// without gravity.
void BM_Pickups200Frame(benchmark::State& state) {
    bc::setLogToStderr(false);
    bc::World world;
    bc::PhysicsService::of(world).world().setGravity({0, 0});
    bc::GameObject* player = world.createObject("Player");
    auto* gm = world.createObject("GameManager")->addComponent<GameManager>();
    gm->player.reset(player);
    std::vector<Money*> pickups;
    for (int i = 0; i < 200; ++i) {
        bc::GameObject* o = world.createObject("Money");
        o->setLayer(5);
        // Twenty pickups to a row: number 45 starts at (5, 2).
        o->transform().setPosition({float(i % 20), float(i / 20), 0});
        o->addComponent<bc::Rigidbody2D>();
        o->addComponent<bc::CircleCollider2D>()->radius = 0.22f;
        auto* m = o->addComponent<Money>();
        // Far above the roughly 60 tiles between the starting grid and either player position, so
        // distance should not keep a pickup from homing. The zero dalyTime goes with it.
        m->moveDistance = 1000.f;
        m->dalyTime = 0.f;
        pickups.push_back(m);
    }
    // Three frames run first, so start-up work is outside the measurement.
    for (int i = 0; i < 3; ++i) world.step();
    double total = 0;
    bool side = false;
    for (auto _ : state) {
        // The player jumps between two far points, so the pickups chase it and never arrive.
        side = !side;
        player->transform().setPosition({side ? -40.f : 60.f, 5.f, 0});
        const auto t0 = Clock::now();
        // Calls onFrame directly instead of stepping the world, so the figure holds the pickups'
        // own code and no physics step.
        for (Money* m : pickups) m->onFrame();
        total += seconds(Clock::now() - t0);
    }
    benchfig::report("pickups_200_frame", benchfig::usPerIteration(state, total), "us");
}
BENCHMARK(BM_Pickups200Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The generated main prints the collected figures after the benchmarks have run, ordered by name
// because they are kept in a std::map.
BENCH_MAIN_WITH_FIGURES()
