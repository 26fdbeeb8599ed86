// Cost of moving characters: 100 characters running and jumping over the test level's tiles,
// timed over their CharacterControl + Controller2D work of each frame (input, jump physics, wall
// sliding and the 15 rays of the mover).
#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchFigures.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "menus/flow/PlayTest_SaveDoor.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Runner {
    CharacterControl* c;
    int jumpPhase;
};

void BM_Mover100Chars(benchmark::State& state) {
    bc::setLogToStderr(false);
    bc::World world;
    if (!world.scenes().loadNow("PlayTest")) {
        state.SkipWithError("PlayTest did not load");
        return;
    }
    if (bc::GameObject* p = world.find("Player")) p->setActive(false);
    // The runners stand on the player's layer: the exit door would take the first one through it
    // back to the menu, and the level with it.
    if (auto* door = world.findFirst<PlayTest_SaveDoor>()) door->gameObject().setActive(false);
    const int ground = 3;

    // Ten rows of ten over the open parts of the level, from the floor to the top ledge.
    std::vector<Runner> runners;
    const float ys[] = {2.5f, 7.5f, 13.5f, 19.5f, 25.5f, 31.5f, 37.5f, 43.5f, 47.5f, 51.5f};
    for (int row = 0; row < 10; ++row)
        for (int i = 0; i < 10; ++i) {
            bc::GameObject* o = world.createObject("Runner");
            o->setLayer(1);
            o->transform().setPosition({2.f + float(i) * 2.f, ys[row], 0});
            o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
            auto* box = o->addComponent<bc::BoxCollider2D>();
            box->size = {0.7f, 0.92f};
            box->offset = {0, 0.46f};
            box->apply();
            o->addComponent<Controller2D>()->collisionMask = bc::LayerMask::of(ground);
            auto* c = o->addComponent<CharacterControl>();
            c->kind = CharacterControl::NPC;
            c->HP_MAX = c->_hp_now = 1;
            c->wallJumpClimb = {7.5f, 16};
            c->wallJumpOff = {8.5f, 7};
            c->wallLeap = {18, 17};
            c->MoveRight = i % 2 == 0;
            c->MoveLeft = !c->MoveRight;
            runners.push_back({c, (row * 10 + i) * 7});
        }
    world.step();
    // From here on the bench calls their frames itself, so that only their work is timed.
    for (Runner& r : runners) r.c->setEnabled(false);

    std::vector<double> perFrame;
    int frame = 0;
    for (auto _ : state) {
        for (Runner& r : runners) {
            const CollisionInfo& col = r.c->controller->collisions;
            if (col.left) r.c->MoveLeft = false, r.c->MoveRight = true;
            if (col.right) r.c->MoveRight = false, r.c->MoveLeft = true;
            r.c->Jump = (frame + r.jumpPhase) % 45 == 0;
        }
        const auto t0 = Clock::now();
        for (Runner& r : runners) r.c->onFrame();
        perFrame.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        world.step();
        ++frame;
    }
    std::nth_element(perFrame.begin(), perFrame.begin() + long(perFrame.size() / 2), perFrame.end());
    benchfig::report("mover_100_chars", perFrame[perFrame.size() / 2], "us");
    bc::setLogToStderr(true);
}
BENCHMARK(BM_Mover100Chars)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
