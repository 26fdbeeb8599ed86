// Bosses: "boss_fight_frame", the busiest frame of each boss fight in a boss room of 18 x 12 cells
// (goal: at most 300 us), and "draw_mesh_100_quads", one frame of a hundred quads changed, uploaded
// and drawn as one mesh.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BenchFigures.hpp"
#include "bosses/BossBase.hpp"
#include "bosses/DrawMesh.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "run/GameManager.hpp"

namespace {

// Keeps the fights' files in a temporary directory. fight() creates it ahead of its loop, so one
// directory serves its five fights and goes after the last world is gone.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        // A writable array, since mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/bc_bosses_bench_XXXXXX";
        path = ::mkdtemp(tmpl);
        bc::DataFolder::setPathForTesting(path);
    }
    ~BenchFolder() {
        bc::DataFolder::setPathForTesting("");
        std::filesystem::remove_all(path);
    }
};

// The caves' boss room: open from x 2 to 20 and y 2 to 14, the player on its floor under the boss.
struct BossRoomFight {
    bc::World world;
    bc::TileAsset rock{"bench_rock", "rock_0"};
    GameManager* gm = nullptr;

    explicit BossRoomFight(const char* boss) {
        // The generator is shared by the whole process, so it is seeded here and not once before
        // the loop. Otherwise a second fight would carry on from the first one's draws and play
        // differently.
        bc::Random::seed(9);
        bc::GameObject* g = world.createObject("Rock");
        g->setLayer(3);
        auto* map = g->addComponent<bc::Tilemap>();
        g->addComponent<bc::TilemapCollider2D>();
        // A border two cells thick around the open cells x 2 to 19 and y 2 to 13, which makes the
        // 18 x 12 room.
        for (int x = 0; x < 22; ++x)
            for (int y = 0; y < 16; ++y)
                if (x < 2 || x >= 20 || y < 2 || y >= 14) map->setTile({x, y}, &rock);
        bc::GameObject* m = world.createObject("GameManager");
        gm = m->addComponent<GameManager>();
        gm->postSetting = m->addComponent<bc::PostSettings>();
        // Has to name the layer given to the player below.
        gm->playerLayer = bc::LayerMask::of(1);
        bc::GameObject* p = world.createObject("Player");
        p->setLayer(1);
        p->transform().setPosition({9.5f, 2, 0});
        p->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
        auto* box = p->addComponent<bc::BoxCollider2D>();
        box->setSize({0.7f, 0.92f});
        // Half the height of 0.92, so the box's lower edge lies at the object's position, y 2,
        // which is the top of the rock floor.
        box->setOffset({0, 0.46f});
        auto* c = p->addComponent<CharacterControl>();
        c->RunEnable = false;
        c->HP_MAX = 1000000;
        gm->player = p;
        bc::GameObject* r = world.createObject("BossRoom");
        // Inactive while it is put together, so that nothing that runs on activation sees the room
        // before its kind and size are set.
        r->setActive(false);
        r->transform().setPosition({11, 7.95f, 0});
        auto* room = r->addComponent<LVLManager>();
        room->kind = LVLManager::boss;
        room->size = {14, 12.1f};
        r->setActive(true);
        const bc::GameObject* t = bc::TemplateLibrary::get().find(boss);
        // (11, 8) is the middle of the open space: halfway from 2 to 20 and from 2 to 14. The
        // rotation is the template's own.
        bc::GameObject* b = world.instantiate(*t, bc::Vec3{11, 8, 0}, t->transform().rotation());
        // The room belongs to this world, so the link can only be made on the copy, and it is made
        // before the first step.
        b->getComponent<BossBase>()->lvlmanager = room;
        // Many hit points, so that its own bombs never end the fight being measured.
        b->getComponent<CharacterControl>()->_hp_now = 1000000;
    }
};

// One iteration plays a whole fight (20 s at 60 frames a second, the same seed each time) and
// keeps its slowest frame; the figure is the least of those, the frame's cost without noise.
void fight(benchmark::State& state, const char* boss, const std::string& figure) {
    BenchFolder folder;
    bc::setLogToStderr(false);
    double best = 1e9;
    for (auto _ : state) {
        // The library's timer stands still through the set-up and the 1200 frames; the figure
        // comes from the clock readings around each step.
        state.PauseTiming();
        BossRoomFight f(boss);
        double worst = 0;
        for (int i = 0; i < 60 * 20; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            f.world.step();
            worst =
                std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        // A hiccup of the machine can only make a fight's worst frame longer, so the least is
        // nearest the true cost: worst frames of 310, 280 and 295 us give 280.
        best = std::min(best, worst);
        state.ResumeTiming();
    }
    benchfig::report(figure, best * 1e6, "us");
    // Static, so it lasts across the three bosses' benchmarks. Each call reports the greatest so
    // far under the same name, replacing the last value: 180, 240 and 210 us end as 240.
    static double all = 0;
    all = std::max(all, best * 1e6);
    benchfig::report("boss_fight_frame", all, "us");
}

// The three fights differ only in the template's name and the figure's. The template must exist in
// the library, as the fight uses it without a check.
void BM_ChainBossFight(benchmark::State& state) {
    fight(state, "Boss01", "boss_fight_frame_chain");
}
void BM_LightningBossFight(benchmark::State& state) {
    fight(state, "Boss02", "boss_fight_frame_lightning");
}
void BM_GridBossFight(benchmark::State& state) {
    fight(state, "Boss03", "boss_fight_frame_grid");
}
// The count is fixed because nearly all the work runs with the timer paused: left to choose, the
// library would add fight after fight to reach its minimum time.
BENCHMARK(BM_ChainBossFight)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LightningBossFight)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridBossFight)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DrawMesh100Quads(benchmark::State& state) {
    bc::setLogToStderr(false);
    bc::World world;
    // Only the size is set and no picture is loaded; 48 x 16 pixels make three cells of 16.
    bc::Sprite sheet;
    sheet.width = 48;
    sheet.height = 16;
    auto material = std::make_shared<bc::Material>();
    material->setTexture("_MainTex", &sheet);
    bc::GameObject* o = world.createObject("Grid");
    // Activated once the filter, the material and the cells are in place, so that start-up code
    // finds them.
    o->setActive(false);
    o->addComponent<bc::MeshFilter>();
    auto* renderer = o->addComponent<bc::MeshRenderer>();
    renderer->setSharedMaterial(material);
    auto* dm = o->addComponent<DrawMesh>();
    dm->particleUVPixelsArray = {{{0, 0}, {16, 16}}, {{16, 0}, {32, 16}}, {{32, 0}, {48, 16}}};
    o->setActive(true);
    // Ten quads to a row, so quad 37 stands at (7, 3). The timed loop uses the same index and
    // layout.
    for (int i = 0; i < DrawMesh::MAX_QUAD_AMOUNT; ++i)
        dm->AddQuad({float(i % 10), float(i / 10), 0}, 0, {0.5f, 0.5f, 0.5f}, true, 0);
    bc::DrawList list;
    int k = 0;
    double total = 0;
    for (auto _ : state) {
        ++k;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < DrawMesh::MAX_QUAD_AMOUNT; ++i) {
            // k grows by one each frame, so each quad changes its cell each time: quad 0 shows
            // cell 1, then 2, then 0.
            dm->UpdateQuad(i, (i + k) % 3);
            // The height shifts by 0 to 0.06 in a cycle of seven frames, so the positions change
            // each frame too.
            dm->UpdateQuad(i, bc::Vec3{float(i % 10), float(i / 10) + 0.01f * float(k % 7), 0}, true);
        }
        // The world is not stepped in this loop, so the end-of-frame call is made by hand, after
        // the changes and before the draw.
        dm->onAfterFrame();
        // Without this the list would grow each frame, and the check for a single draw below would
        // fail.
        list.clear();
        renderer->draw(list, nullptr);
        benchmark::DoNotOptimize(list.items().size());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (list.items().size() != 1) state.SkipWithError("the quads took more than one draw");
    benchfig::report("draw_mesh_100_quads", benchfig::usPerIteration(state, total), "us");
}
BENCHMARK(BM_DrawMesh100Quads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
