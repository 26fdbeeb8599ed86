// Bombs: "ten_bombs_exploding", the frame in which ten player bombs go off together in a cave of
// 22 x 120 tiles with 100 characters (goal: at most 1 ms).
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "characters/CharacterControl.hpp"
#include "market/save/Save.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "run/GameManager.hpp"

namespace {

// With a corridor every 20 rows, 120 rows hold six corridors, enough for the 100 characters at 19
// to a corridor.
constexpr int kW = 22, kH = 120;

// Sends the data folder to a fresh temporary directory for its lifetime. The benchmark declares it
// before the Cave, so it is destroyed after the world that uses it.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/bc_bombs_bench_XXXXXX";
        path = ::mkdtemp(tmpl);
        bc::DataFolder::setPathForTesting(path);
    }
    ~BenchFolder() {
        bc::DataFolder::setPathForTesting("");
        std::filesystem::remove_all(path);
    }
};

// The scene under test. The tile assets are members because refill() and the breaker's money table
// both refer to them by address.
struct Cave {
    bc::World world;
    bc::TileAsset earth{"b_earth", "earth_0"};
    bc::TileAsset green{"b_green", "money_green_0"};
    bc::TileAsset red{"b_red", "money_red_0"};
    bc::Tilemap* map = nullptr;
    GameManager* gm = nullptr;
    bc::GameObject* bomb = nullptr;

    Cave() {
        world.createObject("Save")->addComponent<Save>();
        bc::GameObject* rig = world.createObject("Main Camera");
        gm = world.createObject("GameManager")->addComponent<GameManager>();
        gm->postSetting = rig->addComponent<bc::PostSettings>();
        gm->BombNum_MAX = 5;

        bc::GameObject* g = world.createObject("Destory");
        g->setLayer(3);
        map = g->addComponent<bc::Tilemap>();
        g->addComponent<bc::TilemapCollider2D>();
        auto* breaker = g->addComponent<DestoryTilemap>();
        // The keys are the same addresses that refill() puts in the map. Earth has no entry, so it
        // has no money kind.
        breaker->moneyTiles = {{&green, MoneyTile::GREEN}, {&red, MoneyTile::RED}};
        breaker->money_green = bc::TemplateLibrary::get().find("MoneyGreen");
        breaker->money_red = bc::TemplateLibrary::get().find("MoneyRed");
        breaker->TileDestoryParticle = bc::TemplateLibrary::get().find("TilePuff_1");
        gm->destoryTilemap = breaker;
        refill();

        // Characters spread through the cave's open rows; the player among them.
        for (int i = 0; i < 100; ++i) {
            bc::GameObject* o = world.createObject(i == 0 ? "Player" : "Enemy");
            o->setLayer(i == 0 ? 1 : 2);
            // The integer division picks the corridor: character 99 gets 99 % 19 = 4 and 99 / 19 =
            // 5, which is (5.5, 104.5) in the topmost one.
            o->transform().setPosition({1.5f + float(i % 19), 4.5f + float(i / 19) * 20, 0});
            o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
            o->addComponent<bc::BoxCollider2D>()->setSize({0.7f, 0.9f});
            auto* c = o->addComponent<CharacterControl>();
            c->RunEnable = false;
            c->kind = i == 0 ? CharacterControl::PLAYER : CharacterControl::ENEMY;
            // So many hit points that repeated blasts do not thin out the characters from one
            // iteration to the next.
            c->HP_MAX = 1000000;
            c->HP_NOW(1000000);
            if (i == 0) gm->player = o;
        }
        bomb = bc::TemplateLibrary::get().find("PlayerBomb");
        for (int i = 0; i < 3; ++i) world.step();
    }

    // Rock everywhere but a corridor every 20 rows, with one money tile in nine.
    void refill() {
        // Writes the whole grid and not just the broken cells, so an iteration starts from the
        // same rock whatever the last blasts removed.
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y) {
                const bool open = y % 20 >= 4 && y % 20 <= 6 && x > 0 && x < kW - 1;
                // A fixed pattern instead of random draws: (0, 0) gives 0 and is green, (4, 0)
                // gives 28 % 9 = 1 and is red, (5, 1) gives 48 % 9 = 3 and is earth.
                const int k = (x * 7 + y * 13) % 9;
                map->setTile({x, y}, open ? nullptr : (k == 0 ? &green : k == 1 ? &red : &earth));
            }
    }

    // What the last blasts left behind: pickups and effects.
    void clearDebris() {
        // Leftovers are recognised by name alone. An effect with a name not listed here would stay
        // and make later iterations heavier.
        for (auto& o : world.objects()) {
            const std::string& n = o->name();
            if (n == "MoneyGreen" || n == "MoneyRed" || n == "TilePuff_1" || n == "BombExplosion")
                world.destroy(o.get());
        }
    }

    // Ten bombs whose fuses end in the next frame, in the corridors among the characters.
    void placeBombs() {
        // Five bombs in each of the two lowest corridors, four tiles apart: bomb 7 lands at (10,
        // 25).
        for (int i = 0; i < 10; ++i) {
            bc::GameObject* b =
                world.instantiate(*bomb, bc::Vec3{2.f + float(i % 5) * 4, 5.f + float(i / 5) * 20, 0});
            auto* boom = b->getComponent<Boom_Normal>();
            boom->Time = 1.f / 60;
            boom->fireCharacter = gm->player->getComponent<CharacterControl>();
            // A static body does not fall, so the bomb goes off exactly where it was placed.
            b->getComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Static);
        }
    }
};

// Times only the exploding frame with its own clock; the preparation runs while the library's
// timer is paused. The library may call this function several times to settle on an iteration
// count, and the last call's figure replaces the earlier ones.
void BM_TenBombsExploding(benchmark::State& state) {
    BenchFolder folder;
    bc::setLogToStderr(false);
    bc::Random::seed(1);
    Cave cave;
    double total = 0;
    size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cave.clearDebris();
        cave.refill();
        // An untimed frame between clearing and placing, to keep the cost of the refill and the
        // destroyed debris out of the measured frame.
        cave.world.step();
        cave.placeBombs();
        // Their first frame starts the fuse; the next frame's wait is the last.
        cave.world.step();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        cave.world.step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Counts bombs still in the world. A fuse one frame off would leave some here, and the
        // figure would describe a frame without the ten explosions.
        left = cave.world.findAll<BoomBase>().size();
        state.ResumeTiming();
    }
    if (left != 0) state.SkipWithError("the bombs did not all go off in the measured frame");
    // The mean over the iterations, from seconds to milliseconds.
    const double ms = state.iterations() ? total * 1e3 / double(state.iterations()) : 0;
    benchfig::report("ten_bombs_exploding", ms, "ms");
}
BENCHMARK(BM_TenBombsExploding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
