// The busy cave, the same workload as the peer engine's benchmark: a 256 x 128 grid carved into 20
// rooms and a corridor, 100 characters running and jumping through Controller2D (15 rays each), 200
// balls in the physics world, and a radius-3 blast through DestoryTilemap every 10th frame with its
// impulses and wakes. One frame = the movers, the blast when due, and one 1/60 s physics step.
// The peer works in pixels with rows going down; here 1 tile = 16 px and row r is y = 127 - r.
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFigures.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "characters/mover/Controller2D.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/TilemapRenderer.hpp"
#include "platform/tiles/TileLibrary.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMapW = 256, kMapH = 128, kRooms = 20;
constexpr int kChars = 100, kBalls = 200;
constexpr float kPx = 1.f / 16.f;  // one peer pixel in tiles
constexpr float kDt = 1.f / 60.f;
// In tiles: gravity 50 per second squared, a run of 6 per second and a jump of 20 per second,
// which rises about 20 * 20 / (2 * 50) = 4 tiles.
constexpr float kGravity = 800 * kPx, kRun = 96 * kPx, kJump = 320 * kPx, kJumpPeriod = 1.5f;
// A blast pushes balls within 3 tiles and wakes those within 5; its impulse is 18.75 at the
// centre.
constexpr float kBlastR = 48 * kPx, kWakeR = 80 * kPx, kImpulse = 300 * kPx;
constexpr int kWarmup = 60, kMeasured = 600, kBlastEvery = 10;
constexpr int kGround = 3, kCharLayer = 2, kBallLayer = 6;

// The peer's 32-bit LCG.
struct Lcg {
    uint32_t state;
    // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus.
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    // Both ends are included. The low 8 bits are dropped because they repeat soonest in a
    // generator of this kind.
    int range(int lo, int hi) { return lo + int((next() >> 8) % uint32_t(hi - lo + 1)); }
    // 24 bits divided by 2 to the 24th, so the result can be 0 but never 1.
    double unit() { return double(next() >> 8) / 16777216.0; }
};

struct Room {
    int x, y, w, h;  // peer cells, rows down
};

// Velocity is in tiles per second with y up, dir is -1 or 1, and the timer counts down in seconds.
struct Runner {
    Controller2D* c;
    bc::Vec2 vel;
    int dir;
    float jumpTimer;
};

// Solid count and FNV-1a over the solid flags, row by row from the peer's top row down.
struct Check {
    int solid = 0;
    uint32_t fnv = 2166136261u;
};
// The hash depends on the order of the cells, so the rows must run from the peer's top: r 0 reads
// y 127.
Check checkOf(const bc::Tilemap& map) {
    Check k;
    for (int r = 0; r < kMapH; ++r)
        for (int x = 0; x < kMapW; ++x) {
            const bool s = map.hasTile({x, kMapH - 1 - r});
            k.solid += s;
            k.fnv = (k.fnv ^ uint32_t(s)) * 16777619u;
        }
    return k;
}

// The count alone would accept a cave with as many holes in other places; the hash catches those.
bool expect(const char* when, Check got, int solid, uint32_t fnv) {
    std::printf("busy cave %s: %d solid cells, FNV-1a %u (expected %d, %u)\n", when, got.solid, got.fnv,
                solid, fnv);
    if (got.solid == solid && got.fnv == fnv) return true;
    std::fprintf(stderr, "busy cave: CHECK VALUES DIFFER %s: the workload is not the peer's\n", when);
    return false;
}

// Remembers a mismatch until main, which turns it into the exit code.
bool g_checksFailed = false;

void BM_BusyCave(benchmark::State& state) {
    bc::setLogToStderr(false);
    for (auto _ : state) {
        bc::World world;
        auto& physics = bc::PhysicsService::of(world).world();
        physics.setFixedStep(kDt);
        physics.setGravity({0, -kGravity});
        physics.setLayersCollide(kCharLayer, kBallLayer, false);
        physics.setLayersCollide(kCharLayer, kCharLayer, false);

        // The cave and its inhabitants draw from one generator and the blasts from the other, so
        // blast points do not depend on how many draws the set-up made.
        Lcg rng{20240601u}, erng{20240602u};
        const bc::TileAsset* rock = bc::TileLibrary::get().find("rock_0");
        bc::GameObject* tiles = world.createObject("Destory");
        tiles->setLayer(kGround);
        auto* map = tiles->addComponent<bc::Tilemap>();
        for (int x = 0; x < kMapW; ++x)
            for (int y = 0; y < kMapH; ++y) map->setTile({x, y}, rock);
        std::vector<Room> rooms;
        auto clear = [&](int x, int r) { map->setTile({x, kMapH - 1 - r}, nullptr); };
        for (int i = 0; i < kRooms; ++i) {
            Room rm;
            // The size comes first because it limits the position: a width of 30 allows x from 4
            // to 222, which leaves four solid columns at the right edge. The order of the draws is
            // part of the workload as well.
            rm.w = rng.range(8, 30);
            rm.h = rng.range(5, 12);
            rm.x = rng.range(4, kMapW - 4 - rm.w);
            rm.y = rng.range(4, kMapH - 4 - rm.h);
            rooms.push_back(rm);
            // Rooms may overlap each other and the corridor, so the solid count is not simply the
            // grid less their areas.
            for (int r = rm.y; r < rm.y + rm.h; ++r)
                for (int x = rm.x; x < rm.x + rm.w; ++x) clear(x, r);
        }
        // Peer rows 62 to 65 are y 65 down to 62 here.
        for (int r = 62; r < 66; ++r)
            for (int x = 4; x <= 251; ++x) clear(x, r);
        if (!expect("before", checkOf(*map), 28554, 3176938065u)) g_checksFailed = true;
        // Added after the carving, so that the collider starts from the finished cave.
        tiles->addComponent<bc::TilemapCollider2D>();
        tiles->addComponent<bc::TilemapRenderer>()->setGrid(&map->grid());
        auto* breaker = tiles->addComponent<DestoryTilemap>();
        breaker->shadowRun = false;

        std::vector<Runner> runners;
        for (int i = 0; i < kChars; ++i) {
            // Each draw has its own statement because their sequence decides the workload; inside
            // one call's arguments the order would be unspecified.
            const Room& rm = rooms[size_t(rng.range(0, kRooms - 1))];
            // 7 pixels from either wall: half the 12-pixel box and one to spare.
            const double xPx = rm.x * 16 + 7 + rng.unit() * (rm.w * 16 - 14);
            const int dir = rng.range(0, 1) == 0 ? -1 : 1;
            const float timer = float(rng.unit() * 1.5);
            // The centre is 8.5 pixels above the floor, half the box and half a pixel, so a runner
            // starts just clear of the rock.
            const double yPx = (rm.y + rm.h) * 16 - 8.5;
            bc::GameObject* o = world.createObject("Runner");
            o->setLayer(kCharLayer);
            // Points flip around 128 where cells flip around 127. A floor edge at peer row 66 is y
            // 62 here, and the runner's centre 1047.5 pixels down becomes 128 - 65.47 = 62.53.
            o->transform().setPosition({float(xPx * kPx), float(kMapH - yPx * kPx), 0});
            o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
            auto* box = o->addComponent<bc::BoxCollider2D>();
            // The field is written directly, so apply() has to follow for the collider to take it
            // up.
            box->size = {12 * kPx, 16 * kPx};
            box->apply();
            auto* c = o->addComponent<Controller2D>();
            c->collisionMask = bc::LayerMask::of(kGround);
            runners.push_back({c, {}, dir, timer});
        }
        std::vector<bc::Rigidbody2D*> balls;
        for (int i = 0; i < kBalls; ++i) {
            const Room& rm = rooms[size_t(rng.range(0, kRooms - 1))];
            const double xPx = rm.x * 16 + 5 + rng.unit() * (rm.w * 16 - 10);
            // Only the room's upper half (8 of 16 pixels per row), so the balls have a way to fall
            // when the run begins.
            const double yPx = rm.y * 16 + 5 + rng.unit() * (rm.h * 8 - 10);
            bc::GameObject* o = world.createObject("Ball");
            o->setLayer(kBallLayer);
            o->transform().setPosition({float(xPx * kPx), float(kMapH - yPx * kPx), 0});
            auto* rb = o->addComponent<bc::Rigidbody2D>();
            auto* circle = o->addComponent<bc::CircleCollider2D>();
            circle->radius = 4 * kPx;
            circle->apply();
            rb->body()->setDamping(0.1f, 1.f);
            if (b2Fixture* f = circle->collider()->fixture()) {
                f->SetFriction(0.5f);
                f->SetRestitution(0.1f);
            }
            balls.push_back(rb);
        }
        // First-frame calls (ray spacing); a frame this short runs no physics step.
        world.step(1e-4f);

        bc::PhysicsService& service = bc::PhysicsService::of(world);
        std::vector<double> frames;
        double moverSeconds = 0;
        long rays = 0;
        // Counting from 1 puts blasts on frames 10, 20 and so on to 660, the warm-up included.
        // Being one frame in ten, they hardly move the median.
        for (int f = 1; f <= kWarmup + kMeasured; ++f) {
            const auto t0 = Clock::now();
            for (Runner& r : runners) {
                r.vel.x = float(r.dir) * kRun;
                // The runners' bodies are kinematic, which Box2D does not pull down, so gravity is
                // added by hand.
                r.vel.y -= kGravity * kDt;
                r.jumpTimer -= kDt;
                // A timer that runs out in mid-air waits for the ground; below is still the result
                // of the previous frame's Move.
                if (r.jumpTimer <= 0 && r.c->collisions.below) {
                    r.vel.y = kJump;
                    r.jumpTimer = kJumpPeriod;
                }
                // Move takes a distance and not a speed: 6 tiles per second is 0.1 tile a frame.
                r.c->Move(r.vel * kDt, {});
                // Without this, gravity would pile up in a standing runner, and one under a
                // ceiling would hang there until its jump speed was used up.
                if (r.c->collisions.above || r.c->collisions.below) r.vel.y = 0;
                if (r.c->collisions.left || r.c->collisions.right) r.dir = -r.dir;
            }
            const auto t1 = Clock::now();
            if (f > kWarmup) {
                moverSeconds += std::chrono::duration<double>(t1 - t0).count();
                // Reckoned from 15 rays a runner, not counted: 100 * 15 * 600 = 900000 over the
                // measured frames.
                rays += kChars * 15;
            }
            if (f % kBlastEvery == 0) {
                const Room& rm = rooms[size_t(erng.range(0, kRooms - 1))];
                const double pxPx = (rm.x + erng.unit() * rm.w) * 16;
                const double pyPx = (rm.y + erng.unit() * rm.h) * 16;
                const bc::Vec2 at{float(pxPx * kPx), float(kMapH - pyPx * kPx)};
                // Half a tile less turns a point into cell coordinates, where a cell's centre at
                // 10.5 becomes 10.
                breaker->checkTileMapeDestory(at - bc::Vec2{0.5f, 0.5f}, 3.f);
                for (bc::Rigidbody2D* b : balls) {
                    const bc::Vec2 d = b->position() - at;
                    const float dist = d.length();
                    if (dist < kBlastR) {
                        // A ball at the very centre has no direction to be pushed in, and dividing
                        // by its distance would fail, so it goes straight up.
                        const bc::Vec2 away = dist > 0.001f * kPx ? d / dist : bc::Vec2{0, 1};
                        // The push fades evenly with distance: 18.75 at the centre, 9.375 at 1.5
                        // tiles, nothing at 3.
                        b->addForce(away * (kImpulse * (1 - dist / kBlastR)), bc::ForceMode2D::Impulse);
                    } else if (dist < kWakeR) {
                        // Box2D leaves sleeping bodies out of its step, so balls near the blast
                        // are woken to react to the changed rock.
                        b->body()->box2d()->SetAwake(true);
                    }
                }
            }
            // Called directly instead of through World::step, so that a frame holds exactly one
            // physics step of kDt.
            service.onPhysicsStep(world, kDt);
            if (f > kWarmup)
                frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        // Matches only if the blasts broke the same cells as the peer's: 28554 - 28252 = 302 of
        // them.
        if (!expect("after", checkOf(*map), 28252, 3912134345u)) g_checksFailed = true;
        // Orders only as far as the middle element needs. Of 600 frames it takes index 300, the
        // upper of the two middle ones.
        std::nth_element(frames.begin(), frames.begin() + long(frames.size() / 2), frames.end());
        const double median = frames[frames.size() / 2];
        std::printf("busy cave: median frame %.4f ms, movers %.4f ms per frame\n", median,
                    moverSeconds * 1e3 / kMeasured);
        benchfig::report("busy_cave_frame", median, "ms");
        benchfig::report("busy_cave_raycasts_per_second", double(rays) / moverSeconds, "rays/s");
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        // Linux gives ru_maxrss in KiB. It is the process's peak since its start, so it includes
        // the set-up.
        benchfig::report("peak_rss_busy_cave", double(use.ru_maxrss) / 1024.0, "MiB");
    }
    bc::setLogToStderr(true);
    if (g_checksFailed) state.SkipWithError("check values differ from the peer's workload");
}
// One iteration is already a whole run of 660 frames with its own median.
BENCHMARK(BM_BusyCave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Written out instead of using the shared macro because the exit code must tell of differing check
// values, which the macro's main does not do.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchfig::printAll();
    return g_checksFailed ? 1 : 0;
}
