// Per-frame cost of the input, animation and UI layers: "animators_500" (500 sprite machines
// stepping and switching states), "ui_hud_frame" (a HUD of 60 elements with labels: pointer test and
// drawing) and "input_touch_frame" (four fingers on four touch buttons).
#include <chrono>

#include "BenchFigures.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"

using namespace bc;

namespace {
double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The controller, the objects and one first step are done before the clock starts, so the figure
// covers only the stepping of a world already running, together with the parameter switches.
void BM_Animators500(benchmark::State& state) {
    setLogToStderr(false);
    std::vector<std::string> errors;
    auto ctl = AnimatorController::fromJson(nlohmann::json::parse(R"({
      "parameters": {"RUN": false},
      "states": [{"name": "IDLE", "clip": {"frames": ["a", "b"], "fps": 4}},
                 {"name": "RUN", "clip": {"frames": ["c", "d", "e"], "fps": 12}}],
      "transitions": [{"from": "IDLE", "to": "RUN", "conditions": {"RUN": true}},
                      {"from": "RUN", "to": "IDLE", "conditions": {"RUN": false}}]})"),
                                            "bench", errors);
    World world;
    std::vector<Animator*> anims;
    for (int i = 0; i < 500; ++i) {
        auto* o = world.createObject("walker");
        o->addComponent<SpriteRenderer>();
        auto* a = o->addComponent<Animator>();
        a->setController(ctl);
        anims.push_back(a);
    }
    world.step();
    int frame = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The parameter changes on every 30th frame, for every third animator, 167 of the 500. At
        // frame 30 the quotient is 1, so RUN becomes true; at frame 60 it is 2, so RUN goes back
        // to false and the other transition is used.
        if (++frame % 30 == 0)
            for (size_t i = 0; i < anims.size(); i += 3) anims[i]->setBool("RUN", (frame / 30) % 2 == 1);
        world.step();
    }
    benchfig::report("animators_500", benchfig::usPerIteration(state, secondsSince(t0)), "us");
}
BENCHMARK(BM_Animators500)->Unit(benchmark::kMicrosecond);

// Thirty buttons with one label child each make the 60 elements. One iteration is a pointer event,
// a world step and a drawing pass over the canvas.
void BM_UiHudFrame(benchmark::State& state) {
    setLogToStderr(false);
    World world;
    UiSystem& ui = world.service<UiSystem>();
    ui.setLayout(ScreenLayout::compute(1920, 1080));
    auto* canvas = world.createObject("UICanvas")->addComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
        auto* o = world.createObject("b", &canvas->gameObject());
        auto* r = o->addComponent<UiRect>();
        // Ten columns by three rows, x from -200 to 160 and y from -60 to 20; a pitch of 40
        // against a size of 36 leaves gaps of 4. The row relies on integer division: i = 25 gives
        // column 5, row 2.
        r->anchoredPosition = {float(i % 10) * 40 - 200, float(i / 10) * 40 - 60};
        r->sizeDelta = {36, 36};
        o->addComponent<UiImage>();
        o->addComponent<UiButton>();
        auto* l = world.createObject("label", o);
        l->addComponent<UiRect>()->sizeDelta = {36, 12};
        l->addComponent<UiText>()->setText("12345$");
    }
    Input& in = world.service<Input>();
    DrawList list;
    bool down = false;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Press and release alternate at one fixed point, so two iterations make a full click.
        down = !down;
        in.push(down ? InputEvent::mouseDown(0, 0.5f, 0.5f) : InputEvent::mouseUp(0, 0.5f, 0.5f));
        world.step();
        // The list is reused, and without the clear it would grow with each iteration and the
        // later ones would cost more.
        list.clear();
        ui.drawCanvases(world, list);
    }
    benchfig::report("ui_hud_frame", benchfig::usPerIteration(state, secondsSince(t0)), "us");
}
BENCHMARK(BM_UiHudFrame)->Unit(benchmark::kMicrosecond);

void BM_InputTouchFrame(benchmark::State& state) {
    World world;
    Input& in = world.service<Input>();
    for (int b = 0; b < 4; ++b) {
        static const char* names[] = {"Player_L_Move", "Player_R_Move", "Player_Jump_Move", "Player_Fire"};
        in.addTouchButton(names[b], {b * 0.25f, 0.7f, b * 0.25f + 0.2f, 1.f});
    }
    // The fingers go down before the clock starts and are not lifted, so the loop measures held
    // touches that move. Finger 2 lands at x = 0.6, the middle of its button's 0.5 to 0.7.
    for (int f = 0; f < 4; ++f) in.push(InputEvent::touchDown(f, f * 0.25f + 0.1f, 0.8f));
    world.step();
    int frame = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Odd and even frames differ by 0.01 in x, so the fingers really move yet stay well inside
        // their buttons.
        ++frame;
        for (int f = 0; f < 4; ++f)
            in.push(InputEvent::touchMove(f, f * 0.25f + 0.1f + (frame % 2) * 0.01f, 0.8f));
        world.step();
        // Keeps the compiler from dropping the button query, whose result nothing else uses.
        benchmark::DoNotOptimize(in.button("Player_Fire"));
    }
    benchfig::report("input_touch_frame", benchfig::usPerIteration(state, secondsSince(t0)), "us");
}
BENCHMARK(BM_InputTouchFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCH_MAIN_WITH_FIGURES()
