// The run manager's frame: "run_manager_frame", one GameManager frame with 100 characters.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchFigures.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "characters/CharacterControl.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/InitDataSave.hpp"
#include "market/save/Save.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/AnalogGlitch.hpp"
#include "platform/render/DigitalGlitch.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/ui/UiText.hpp"
#include "run/GameManager.hpp"

namespace {

// One GameManager is timed alone, by calling its onFrame directly instead of stepping the world.
// The benchmark first points the data folder at a temporary directory, then builds the objects the
// manager refers to and hands them over through its public fields. A few world steps settle the
// scene before the clock starts. Afterwards the length of the manager's character list is checked,
// since the figure only means something with the full crowd.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // creates.
        char tmpl[] = "/tmp/bc_run_bench_XXXXXX";
        path = ::mkdtemp(tmpl);
        bc::DataFolder::setPathForTesting(path);
    }
    ~BenchFolder() {
        bc::DataFolder::setPathForTesting("");
        std::filesystem::remove_all(path);
    }
};

// A level's run in steady play: the save with the full item list, the HUD labels, the screen
// effects, the camera, two parallax layers, a player and 99 more characters.
void BM_RunManagerFrame(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it: the directory is still there while
    // the components are torn down.
    BenchFolder folder;
    bc::setLogToStderr(false);
    bc::World world;
    world.createObject("Save")->addComponent<Save>();
    world.createObject("CollectionManager")->addComponent<CollectionManager>();
    world.createObject("InitDataSave")->addComponent<InitDataSave>();
    bc::GameObject* rig = world.createObject("CameraRig");
    bc::GameObject* cam = world.createObject("Main Camera", rig);
    auto* follow = world.createObject("CameraFollow")->addComponent<CameraFollow>();
    follow->Pos = rig;
    bc::GameObject* hud = world.createObject("UICanvas");

    GameManager* gm = world.createObject("GameManager")->addComponent<GameManager>();
    for (int i = 0; i < 100; ++i) {
        bc::GameObject* o = world.createObject(i == 0 ? "Player" : "Enemy");
        auto* c = o->addComponent<CharacterControl>();
        c->RunEnable = false;
        c->kind = i == 0 ? CharacterControl::PLAYER : CharacterControl::ENEMY;
        c->HP_MAX = 3;
        c->HP_NOW(3);
        c->MoveRight = i == 0;
        // The first of the 100 is the player, and the manager must be given that same object.
        if (i == 0) gm->player = o;
    }
    gm->HP_Text = world.createObject("HP", hud)->addComponent<bc::UiText>();
    gm->BOMB_Text = world.createObject("BOMB", hud)->addComponent<bc::UiText>();
    gm->TIMER_Text = world.createObject("TIMER", hud)->addComponent<bc::UiText>();
    gm->MyBomb_Text = world.createObject("MyBomb", hud)->addComponent<bc::UiText>();
    gm->UICanvas = hud;
    gm->postSetting = cam->addComponent<bc::PostSettings>();
    gm->digitalGlitch = cam->addComponent<bc::DigitalGlitch>();
    gm->analogGlitch = cam->addComponent<bc::AnalogGlitch>();
    gm->BG_UP_02 = world.createObject("BG_UP_02", rig);
    gm->BG_UP_03 = world.createObject("BG_UP_03", rig);
    gm->BombNum_MAX = 5;
    // These steps run the objects' first frames, so start-up work is not timed.
    for (int i = 0; i < 5; ++i) world.step();

    auto t0 = std::chrono::steady_clock::now();
    // The other components do not run between these calls, so their cost stays out of the figure.
    for (auto _ : state) gm->onFrame();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(gm->_characterControls.size());
    // A shorter list would make the frame look cheaper than it is, so any other length marks the
    // run as failed.
    if (gm->_characterControls.size() != 100) state.SkipWithError("the character list is not 100 long");
    benchfig::report("run_manager_frame", benchfig::usPerIteration(state, s), "us");
}
BENCHMARK(BM_RunManagerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
