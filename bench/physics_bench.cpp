// Physics costs on a 256 x 128 cave: "tile_raycast" (grid walk, median per ray of length 8),
// "box2d_raycast" (Box2D's own tree on the same rays), "tile_remove" (clearing one tile with its
// collider update) and "step_200_bodies" (one step with 200 circles resting in the cave).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchFigures.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/TileGridCollider.hpp"

using namespace bc;

namespace {

// The smoothing arrays are row-major with index y * kW + x, so cell (3, 2) sits at 2 * 256 + 3 =
// 515.
constexpr int kW = 256, kH = 128;

// Members are destroyed in reverse order, so the collider goes before the grid and the world it
// was built on. Tiles point at the rock member, so a Cave has to stay alive while its grid is in
// use.
struct Cave {
    PhysicsWorld world;
    TileAsset rock{"rock", "rock", TileShape::Full};
    TileGrid grid;
    std::unique_ptr<TileGridCollider> collider;
    // The fixed seed gives each Cave the same layout. The same generator then goes on to serve
    // openPoint, makeRays and the shuffle, so adding or moving a draw changes everything drawn
    // after it.
    std::mt19937 rng{42};

    Cave() {
        // Cellular smoothing of noise: open caverns joined by tunnels, like a generated level.
        std::vector<int> solid(kW * kH);
        std::uniform_real_distribution<float> u(0, 1);
        for (int& s : solid) s = u(rng) < 0.48f;
        for (int pass = 0; pass < 4; ++pass) {
            // A separate array keeps the counts on the previous pass; writing in place would mix
            // old and new cells.
            std::vector<int> next(solid.size());
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    int n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            // Cells outside the grid count as solid. Corner (0, 0) has five such
                            // neighbours, which is enough on its own to make it solid.
                            n += (nx < 0 || ny < 0 || nx >= kW || ny >= kH) ? 1 : solid[size_t(ny * kW + nx)];
                        }
                    // The count includes the cell itself, so this is a majority of nine: a solid
                    // cell stays with four solid neighbours, an open one fills with five.
                    next[size_t(y * kW + x)] = n >= 5;
                }
            solid.swap(next);
        }
        // The outer ring is set solid whatever the smoothing left there, which closes the cave
        // around the falling bodies.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (solid[size_t(y * kW + x)] || x == 0 || y == 0 || x == kW - 1 || y == kH - 1)
                    grid.setTile({x, y}, &rock);
        // The collider does not exist while the grid is being filled, so the fill sends it no
        // tile-by-tile changes.
        collider = std::make_unique<TileGridCollider>(world, grid);
        // Box2D keeps new shapes in a move buffer that each removal scans until a step flushes it.
        world.step();
    }

    // Draws points inside the border ring until one lands in a cell without a tile. It needs at
    // least one open cell, or the loop does not end.
    Vec2 openPoint() {
        std::uniform_real_distribution<float> ux(1, kW - 1), uy(1, kH - 1);
        for (;;) {
            Vec2 p{ux(rng), uy(rng)};
            if (!grid.hasTile(TileGrid::worldToCell(p))) return p;
        }
    }
};

struct Ray {
    Vec2 origin, dir;
};

// The rays start in open space and have unit directions, so the cast length is given separately.
// Both raycast benchmarks build a fresh Cave and draw in the same order, which is what gives them
// identical rays.
std::vector<Ray> makeRays(Cave& cave, int n) {
    std::vector<Ray> rays;
    std::uniform_real_distribution<float> ua(0, 6.2831853f);
    for (int i = 0; i < n; ++i) {
        float a = ua(cave.rng);
        rays.push_back({cave.openPoint(), {std::cos(a), std::sin(a)}});
    }
    return rays;
}

// Takes its vector by value because nth_element reorders it. An even count gives the upper middle
// value: {1, 2, 3, 4} yields 3. An empty vector yields 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;
double usSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

template <class Cast>
void runRays(benchmark::State& state, const char* figure, Cast cast) {
    Cave cave;
    const std::vector<Ray> rays = makeRays(cave, 100000);
    // Timing a thousand rays at once spreads the cost of the two clock reads; a batch of 150 us
    // counts as 0.15 us per ray. The ray count must stay a multiple of this, since the inner loop
    // has no bounds check of its own.
    constexpr size_t kBatch = 1000;
    std::vector<double> perRay;
    // Summing the distances gives the casts a visible result, so they can't be optimized away.
    float sink = 0;
    for (auto _ : state) {
        for (size_t b = 0; b < rays.size(); b += kBatch) {
            auto t0 = Clock::now();
            for (size_t i = b; i < b + kBatch; ++i) sink += cast(cave.world, rays[i]).distance;
            perRay.push_back(usSince(t0) / double(kBatch));
        }
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rays.size()));
    benchfig::report(figure, median(perRay), "us");
}

void BM_TileRaycast(benchmark::State& state) {
    runRays(state, "tile_raycast",
            [](PhysicsWorld& w, const Ray& r) { return w.raycast(r.origin, r.dir, 8); });
}
BENCHMARK(BM_TileRaycast)->Unit(benchmark::kMillisecond);

void BM_Box2dRaycast(benchmark::State& state) {
    runRays(state, "box2d_raycast",
            [](PhysicsWorld& w, const Ray& r) { return w.raycastBox2d(r.origin, r.dir, 8); });
}
BENCHMARK(BM_Box2dRaycast)->Unit(benchmark::kMillisecond);

void BM_TileRemove(benchmark::State& state) {
    Cave cave;
    std::vector<Cell> solid;
    // The border ring is left out, so clearing tiles never opens the cave to the outside.
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x)
            if (cave.grid.hasTile({x, y})) solid.push_back({x, y});
    // After the shuffle the tiles kept below are scattered over the cave instead of being the
    // lowest rows.
    std::shuffle(solid.begin(), solid.end(), cave.rng);
    solid.resize(1000);
    std::vector<double> perTile;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (Cell c : solid) cave.grid.setTile(c, nullptr);
        // The sync is inside the timed span, so collider work left over from the thousand setTile
        // calls is shared among the tiles.
        cave.world.syncGridShapes();
        perTile.push_back(usSince(t0) / double(solid.size()));
        state.PauseTiming();
        // The same tiles are put back outside the timed span, so the next iteration again starts
        // from the full cave.
        for (Cell c : solid) cave.grid.setTile(c, &cave.rock);
        cave.world.step();  // as every frame does
        state.ResumeTiming();
    }
    benchfig::report("tile_remove", median(perTile), "us");
}
BENCHMARK(BM_TileRemove)->Unit(benchmark::kMicrosecond);

void BM_Step200Bodies(benchmark::State& state) {
    Cave cave;
    for (int i = 0; i < 200; ++i) {
        BodyDef bd;
        bd.position = cave.openPoint();
        PhysicsBody* b = cave.world.createBody(bd);
        ColliderDef cd;
        // A circle 0.4 wide fits easily through a gap one tile wide.
        cd.radius = 0.2f;
        b->createCollider(cd);
    }
    // Let them fall and settle first.
    for (int i = 0; i < 500; ++i) cave.world.step();
    std::vector<double> perStep;
    for (auto _ : state) {
        auto t0 = Clock::now();
        cave.world.step();
        perStep.push_back(usSince(t0));
    }
    benchfig::report("step_200_bodies", median(perStep), "us");
}
BENCHMARK(BM_Step200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
