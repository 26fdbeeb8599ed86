// The busiest frame of a real cave: "Cave_7" at the hardest difficulty, every room fired by the hero
// standing in it, its bosses fighting in their room (a boss room makes as many as the difficulty's
// enemies per room: four), volleys of ten bombs and 200 pickups in flight.
// "cave_busiest_frame" is the median game frame without rendering (headless, null renderer; goal at
// most 1 ms), "cave_busiest_frame_worst" its slowest frame (the ten bombs exploding together);
// the least of three runs for that one.
// The same frame drawn on the GL ES renderer (SDL's offscreen driver), before the wait for the GPU:
// "cave_busiest_render_build" is the render service building the frame's draw lists from the scene,
// "cave_busiest_render_submit" the renderer's sorting, batching and GL calls for them (on the
// offscreen driver the software rasterizer works inside those calls), and "cave_busiest_draw_calls"
// the most draw calls of a frame (goal at most 30).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFigures.hpp"
#include "bombs/BoomBase.hpp"
#include "bombs/BoomWeaponManager.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "bombs/Money.hpp"
#include "bosses/Boss03.hpp"
#include "bosses/DrawMesh.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "menus/buttons/ButtonInSence.hpp"
#include "menus/main_menu/HardSendManager.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/core/WorldService.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "run/GameManager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kRenderFrames = 300;
constexpr int kBombs = 10;
constexpr int kPickups = 200;
constexpr int kHardest = 3;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct BenchFolder {
    std::string path;
    BenchFolder() {
        char tmpl[] = "/tmp/bc_busiest_bench_XXXXXX";
        path = ::mkdtemp(tmpl);
        bc::DataFolder::setPathForTesting(path);
    }
    ~BenchFolder() {
        bc::DataFolder::setPathForTesting("");
        std::filesystem::remove_all(path);
    }
};

// Runs just before the render service: the moment the frame's game logic is done.
struct LogicDoneMark : bc::WorldService {
    Clock::time_point at;
    int order() const override { return 99; }
    void onRender(bc::World&) override { at = Clock::now(); }
};

// The GL renderer with the time of its frame submissions taken, so that the draw lists' building
// and the backend's work are told apart.
class TimedRenderer : public bc::Renderer {
  public:
    explicit TimedRenderer(bc::Renderer& inner) : m_inner(inner) {}
    double lastSubmitMs = 0;

    bool isNull() const override { return m_inner.isNull(); }
    bc::ScreenLayout layout() const override { return m_inner.layout(); }
    bc::TextureHandle createTexture(const bc::Image& image, bool repeat) override {
        return m_inner.createTexture(image, repeat);
    }
    void updateTexture(bc::TextureHandle t, const bc::Image& image) override {
        m_inner.updateTexture(t, image);
    }
    bc::TextureHandle createRenderTexture(int w, int h) override { return m_inner.createRenderTexture(w, h); }
    void destroyTexture(bc::TextureHandle t) override { m_inner.destroyTexture(t); }
    bool textureSize(bc::TextureHandle t, int& w, int& h) const override {
        return m_inner.textureSize(t, w, h);
    }
    void renderFrame(const bc::FrameDesc& frame) override {
        const Clock::time_point t0 = Clock::now();
        m_inner.renderFrame(frame);
        lastSubmitMs = msBetween(t0, Clock::now());
    }
    bc::Image readScreen() override { return m_inner.readScreen(); }
    void present() override { m_inner.present(); }
    bc::RenderStats stats() const override { return m_inner.stats(); }

  private:
    bc::Renderer& m_inner;
};

struct Census {
    size_t objects = 0;
    int enemiesSpawned = 0, enemiesAlive = 0, bombs = 0, pickups = 0, pickupsFlying = 0;
    int roomsFired = 0, rooms = 0;
    int bosses = 0, bossesFighting = 0, bossNodes = 0, bossHpLeast = 0;
};

class BusiestCave {
  public:
    BusiestCave() { m_mark = &world.service<LogicDoneMark>(); }

    bc::World world;
    std::string error;
    int enemiesSpawned = 0;
    std::vector<bc::Ref<Boss03>> bosses;

    // Menu, difficulty, cave, rooms fired, boss started. False with `error` set when the cave could
    // not be brought into its busiest state.
    bool setUp() {
        bc::Random::seed(7);
        if (!world.scenes().loadNow("Menu_01")) return fail("Menu_01 did not load");
        world.step();
        // The settings page's difficulty button, clicked until the hardest row.
        UI_Manager* menu = world.findFirst<UI_Manager>();
        if (!menu || !menu->Hard_Button || !HardSendManager::instance)
            return fail("the menu has no difficulty button or carrier");
        for (int i = 0; i < 4 && HardSendManager::hardIndex(bc::Preferences::shared().getInt(
                                     HardSendManager::instance->HardName, 0)) != kHardest;
             ++i)
            menu->Hard_Button->onClick.Invoke();
        world.step();
        if (HardSendManager::instance->enemySpwanF != HardSendManager::enemiesFor(kHardest))
            return fail("the difficulty did not reach the hardest row");
        if (!world.scenes().loadNow("Cave_7")) return fail("Cave_7 did not load");
        world.step();
        world.step();
        gm = GameManager::instance.get();
        player = world.find("Player");
        destory = world.find("Destory") ? world.find("Destory")->getComponent<bc::Tilemap>() : nullptr;
        breaker = world.findFirst<DestoryTilemap>();
        if (!gm || !player || !destory || !breaker || breaker->moneyTiles.empty())
            return fail("Cave_7 lacks its manager, hero or breakable grid");
        hero = player->getComponent<CharacterControl>();
        launcher = player->getComponent<BoomWeaponManager>();
        if (!hero || !launcher || !launcher->boom) return fail("the hero has no bomb launcher");
        // The hero must live through the whole measurement.
        hero->HP_MAX = hero->_hp_now = 1000000;

        for (LVLManager* r : world.findAll<LVLManager>()) {
            if (r->kind != LVLManager::enemy) continue;
            if (!standInRoom(*r, 6.f)) return fail("room " + r->gameObject().name() + " did not fire");
        }
        // The last flashes end and their enemies appear.
        holdHero(heroSpot, 60);
        for (LVLManager* r : world.findAll<LVLManager>())
            if (r->kind == LVLManager::enemy) enemiesSpawned += r->_enemyNum;

        LVLManager* bossRoom = nullptr;
        for (LVLManager* r : world.findAll<LVLManager>())
            if (r->kind == LVLManager::boss) bossRoom = r;
        if (!bossRoom) return fail("Cave_7 has no boss room");
        // On the boss room's floor, left of its middle.
        heroSpot = {bossRoom->transform().position().x - 3.f, bossRoom->Y_MIN + 0.15f};
        if (!standInRoom(*bossRoom, 3.f, heroSpot)) return fail("the boss room did not fire");
        holdHero(heroSpot, 60);
        for (Boss03* b : world.findAll<Boss03>()) bosses.emplace_back(b);
        if (int(bosses.size()) != HardSendManager::enemiesFor(kHardest))
            return fail(std::to_string(bosses.size()) + " bosses appeared");
        // So that the bombs never end the fight being measured.
        for (const bc::Ref<Boss03>& b : bosses)
            if (CharacterControl* c = b->gameObject().getComponent<CharacterControl>()) c->_hp_now = 1000000;
        for (int i = 0; i < 60 * 20 && fighting() < int(bosses.size()); ++i) step();
        if (fighting() < int(bosses.size())) return fail("not every boss started its attack");
        topUp();
        return true;
    }

    // Keeps the workload: a new volley of ten bombs once the last has exploded, pickups topped up
    // to 200. Scene upkeep, outside the measured frame.
    void topUp() {
        bool volleyGone = true;
        for (const bc::Ref<BoomBase>& b : m_volley)
            if (b) volleyGone = false;
        if (volleyGone) throwVolley();
        int pickups = 0;
        for (Money* m : world.findAll<Money>()) pickups += m->gameObject().activeInHierarchy();
        for (; pickups < kPickups; ++pickups) releasePickup();
        // The grid cells set and broken for the pickups leave the colliders as they were.
        bc::PhysicsService::of(world).world().syncGridShapes();
    }

    // One game frame; returns the ms its logic took (everything before rendering).
    double step() {
        const Clock::time_point t0 = Clock::now();
        world.step();
        return msBetween(t0, m_mark->at);
    }
    double lastRenderMs(Clock::time_point end) const { return msBetween(m_mark->at, end); }

    // Bombs of the current volley that are gone since the last call.
    int explodedSinceLastCall() {
        int gone = 0;
        for (bc::Ref<BoomBase>& b : m_volley)
            if (!b && m_live[&b - m_volley.data()]) {
                m_live[&b - m_volley.data()] = false;
                ++gone;
            }
        return gone;
    }

    // Bosses with their node lattice laid out and an attack under way.
    int fighting() const {
        int n = 0;
        for (const bc::Ref<Boss03>& b : bosses)
            n += b && b->latticeReady() && (b->canAttck || b->initAttcking);
        return n;
    }

    Census census() {
        Census c;
        c.objects = world.objects().size();
        c.enemiesSpawned = enemiesSpawned;
        for (CharacterControl* cc : world.findAll<CharacterControl>())
            if (cc->kind == CharacterControl::ENEMY && !cc->Boss && cc->HP_NOW() > 0) ++c.enemiesAlive;
        c.bombs = int(world.findAll<BoomBase>().size());
        for (Money* m : world.findAll<Money>()) {
            ++c.pickups;
            const bc::Rigidbody2D* rb = m->rb.get();
            // Not yet started (made this frame): it starts as a body in flight.
            if (m->move || !rb || rb->bodyType == bc::RigidbodyType2D::Dynamic) ++c.pickupsFlying;
        }
        for (LVLManager* r : world.findAll<LVLManager>()) {
            ++c.rooms;
            c.roomsFired += !r->spwan;
        }
        c.bossesFighting = fighting();
        c.bossHpLeast = 1 << 30;
        for (const bc::Ref<Boss03>& b : bosses) {
            if (!b) continue;
            ++c.bosses;
            c.bossNodes += b->drawMesh ? b->drawMesh->GetMeshArryLength() : 0;
            if (CharacterControl* control = b->gameObject().getComponent<CharacterControl>())
                c.bossHpLeast = std::min(c.bossHpLeast, control->HP_NOW());
        }
        return c;
    }

  private:
    GameManager* gm = nullptr;
    bc::GameObject* player = nullptr;
    CharacterControl* hero = nullptr;
    BoomWeaponManager* launcher = nullptr;
    bc::Tilemap* destory = nullptr;
    DestoryTilemap* breaker = nullptr;
    LogicDoneMark* m_mark = nullptr;
    bc::Vec2 heroSpot;
    std::vector<bc::Ref<BoomBase>> m_volley;
    std::vector<bool> m_live;
    int m_pickupCount = 0;

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // The hero held at a spot (knock-backs undone), for n frames.
    void holdHero(bc::Vec2 at, int n) {
        for (int i = 0; i < n; ++i) {
            player->transform().setPosition({at.x, at.y, player->transform().position().z});
            hero->velocity = {};
            step();
        }
    }

    // The hero stands in a free spot of the room's rectangle until every room there has fired
    // (a room counts the seconds the player spends inside it); at most `seconds`.
    bool standInRoom(LVLManager& room, float seconds, bc::Vec2 spot = {}) {
        if (spot == bc::Vec2{}) spot = freeSpot(room);
        heroSpot = spot;
        auto allFired = [&] {
            for (LVLManager* r : world.findAll<LVLManager>())
                if (r->spwan && r->X_MIN == room.X_MIN && r->Y_MIN == room.Y_MIN) return false;
            return true;
        };
        for (int i = 0; i < int(seconds * 60) && !allFired(); ++i) holdHero(spot, 1);
        return allFired();
    }

    bc::Vec2 freeSpot(const LVLManager& room) const {
        const bc::PhysicsWorld& physics = bc::PhysicsService::of(const_cast<bc::World&>(world)).world();
        const bc::Vec2 c{(room.X_MIN + room.X_MAX) * 0.5f, (room.Y_MIN + room.Y_MAX) * 0.5f};
        for (float r = 0; r < 8; r += 0.5f)
            for (float dx : {-r, r})
                for (float dy : {-r, 0.f, r}) {
                    const bc::Vec2 p{c.x + dx, c.y + dy};
                    if (!physics.overlapPoint(p) && !physics.overlapPoint({p.x, p.y + 1.f})) return p;
                }
        return c;
    }

    // Ten bombs of the hero's launcher, spread over the boss room and thrown as the launcher throws.
    void throwVolley() {
        m_volley.clear();
        m_live.clear();
        bc::GameObject* tmpl = launcher->boom.get();
        const float x0 = heroSpot.x - 2.f;
        for (int i = 0; i < kBombs; ++i) {
            const bc::Vec3 at{x0 + float(i) * 1.1f, heroSpot.y + 5.f + float(i % 3), 0};
            bc::GameObject* copy = world.instantiate(*tmpl, at, tmpl->transform().rotation());
            if (auto* rb = copy->getComponent<bc::Rigidbody2D>())
                rb->addForce(bc::Vec2{i % 2 ? 0.3f : -0.3f, 1.f} * launcher->FireForce,
                             bc::ForceMode2D::Force);
            BoomBase* bomb = copy->getComponent<BoomBase>();
            if (!bomb) continue;
            bomb->fireCharacter = hero;
            bomb->takeFireKind();
            m_volley.emplace_back(bomb);
            m_live.push_back(true);
        }
    }

    // A money tile in the boss room's air, broken as a blast breaks it: the pickup pops out and,
    // once its wait is over, glides to the hero from wherever it is.
    void releasePickup() {
        const int k = m_pickupCount++;
        const bc::Cell cell{int(heroSpot.x) - 3 + k % 12, int(heroSpot.y) + 2 + (k / 12) % 9};
        destory->setTile(cell, breaker->moneyTiles[size_t(k) % breaker->moneyTiles.size()].Tile);
        const size_t before = world.objects().size();
        breaker->checkTileMapeDestory(destory->cellToWorld(cell), 0.01f);
        for (size_t i = before; i < world.objects().size(); ++i)
            if (Money* m = world.objects()[i]->getComponent<Money>()) m->moveDistance = 1000.f;
    }
};

void printCensus(const char* when, const Census& c) {
    std::printf(
        "%s: %zu objects, rooms fired %d/%d, enemies %d alive of %d spawned, %d bombs, %d pickups (%d in "
        "flight), %d bosses (%d fighting, %d nodes, least hp %d)\n",
        when, c.objects, c.roomsFired, c.rooms, c.enemiesAlive, c.enemiesSpawned, c.bombs, c.pickups,
        c.pickupsFlying, c.bosses, c.bossesFighting, c.bossNodes, c.bossHpLeast);
}

// What a busiest frame must hold; empty when it does.
std::string whyNotBusy(const Census& c) {
    if (c.roomsFired != c.rooms) return "not every room fired";
    if (c.enemiesSpawned < 4 * (c.rooms - 1) * 3 / 4) return "too few enemies spawned";
    if (c.enemiesAlive < 1) return "no enemy alive";
    if (c.bosses != HardSendManager::enemiesFor(kHardest)) return "a boss is missing";
    if (c.pickups < kPickups) return "fewer than 200 pickups";
    return {};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_CaveBusiestFrame(benchmark::State& state) {
    BenchFolder folder;
    bc::setLogToStderr(false);
    // Each run plays the same frames; the figures are the middle run's median and the least of the
    // runs' slowest frames, which a busy machine stretches now and then.
    std::vector<double> medians, worsts;
    for (auto _ : state) {
        state.PauseTiming();
        BusiestCave cave;
        cave.world.service<bc::RenderService>().attach(bc::Renderer::createNull({}));
        if (!cave.setUp()) {
            state.SkipWithError(("the busiest cave could not be set up: " + cave.error).c_str());
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) {
            cave.step();
            cave.topUp();
        }
        cave.explodedSinceLastCall();
        printCensus("busiest frame, before", cave.census());
        std::vector<double> ms;
        double worst = 0, tenBombFrame = 0;
        int fightingFrames = 0, bossFights = 0, exploded = 0, minEnemies = 1 << 30, minPickups = 1 << 30,
            minBombs = 1 << 30;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const Census before = cave.census();
            minEnemies = std::min(minEnemies, before.enemiesAlive);
            minPickups = std::min(minPickups, before.pickupsFlying);
            minBombs = std::min(minBombs, before.bombs);
            const double t = cave.step();
            ms.push_back(t);
            worst = std::max(worst, t);
            const int gone = cave.explodedSinceLastCall();
            exploded += gone;
            if (gone >= kBombs) tenBombFrame = std::max(tenBombFrame, t);
            fightingFrames += cave.fighting() > 0;
            bossFights += cave.fighting();
            cave.topUp();
        }
        const Census after = cave.census();
        printCensus("busiest frame, after", after);
        std::printf(
            "busiest frame: %d frames measured; at least %d enemies alive, %d pickups in flight and %d bombs "
            "in every frame; %d volley bombs exploded (ten at once in a frame of %.3f ms); bosses fighting "
            "in "
            "%d frames (%.1f of them on average)\n",
            kMeasuredFrames, minEnemies, minPickups, minBombs, exploded, tenBombFrame, fightingFrames,
            double(bossFights) / kMeasuredFrames);
        std::printf("busiest frame: logic median %.3f ms, worst %.3f ms\n", median(ms), worst);
        std::string why = whyNotBusy(after);
        if (why.empty() && minEnemies < 1) why = "a frame without enemies";
        if (why.empty() && minBombs < kBombs) why = "a frame with fewer than ten bombs";
        if (why.empty() && minPickups < kPickups * 3 / 4) why = "a frame with too few pickups in flight";
        if (why.empty() && tenBombFrame == 0) why = "no frame with ten bombs exploding";
        if (why.empty() && fightingFrames < kMeasuredFrames / 2) why = "the bosses fought in too few frames";
        if (!why.empty()) {
            std::fprintf(stderr, "cave_busiest_frame: the frame is not the busiest: %s\n", why.c_str());
            state.SkipWithError(("the frame is not the busiest: " + why).c_str());
            return;
        }
        medians.push_back(median(ms));
        worsts.push_back(worst);
        benchfig::report("cave_busiest_frame", median(medians), "ms");
        benchfig::report("cave_busiest_frame_worst", *std::min_element(worsts.begin(), worsts.end()), "ms");
        state.counters["median_ms"] = median(medians);
        state.counters["worst_ms"] = *std::min_element(worsts.begin(), worsts.end());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CaveBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CaveBusiestRenderBuild(benchmark::State& state) {
    BenchFolder folder;
    bc::setLogToStderr(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bc::RendererDef def;
    def.windowWidth = 1440;
    def.windowHeight = 810;
    def.vsync = false;
    std::unique_ptr<bc::Renderer> gl = bc::Renderer::createGl(def);
    if (!gl) {
        state.SkipWithError("no GL ES context");
        return;
    }
    TimedRenderer timed(*gl);
    for (auto _ : state) {
        state.PauseTiming();
        BusiestCave cave;
        // The caller presents, so the frame's cost stops before the wait for the GPU.
        cave.world.service<bc::RenderService>().attach(&timed);
        if (!cave.setUp()) {
            state.SkipWithError(("the busiest cave could not be set up: " + cave.error).c_str());
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) {
            cave.step();
            gl->present();
            cave.topUp();
        }
        std::vector<double> ms, submit;
        int calls = 0;
        for (int i = 0; i < kRenderFrames; ++i) {
            cave.step();
            const double all = cave.lastRenderMs(Clock::now());
            ms.push_back(all - timed.lastSubmitMs);
            submit.push_back(timed.lastSubmitMs);
            calls = std::max(calls, gl->stats().drawCalls);
            gl->present();
            cave.topUp();
        }
        const std::string why = whyNotBusy(cave.census());
        if (!why.empty()) {
            state.SkipWithError(("the frame is not the busiest: " + why).c_str());
            return;
        }
        benchfig::report("cave_busiest_render_build", median(ms), "ms");
        benchfig::report("cave_busiest_render_submit", median(submit), "ms");
        benchfig::report("cave_busiest_draw_calls", calls, "calls");
        state.counters["draw_calls"] = calls;
        state.counters["vertices"] = gl->stats().vertices;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CaveBusiestRenderBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
