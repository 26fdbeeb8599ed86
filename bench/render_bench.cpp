// Renderer costs: building and submitting a cave-sized frame on the GL ES renderer (SDL offscreen
// driver), and how many draw calls it takes. With --screenshots DIR it writes the docs pictures of
// the same scene (plain, and with each screen effect) instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchFigures.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TileChunkCache.hpp"
#include "platform/render/TilemapRenderer.hpp"

namespace {

// One scene is timed along two routes. The first fills draw lists by hand: CaveScene is built
// once, then refilled for the camera's view and submitted as a FrameDesc that points at its list.
// The second makes a similar cave from components in a World and times whole world steps, so the
// render service does the walking. Both get their renderer from openRenderer and stop with an
// error if it returns null. The picture writer reuses CaveScene with a smaller area and adds the
// overlay. main picks between pictures and benchmarks before the benchmark library sees the
// arguments.
constexpr const char* kFrameFigure = "render_cave_frame";
constexpr const char* kDrawCallFigure = "draw_calls";
// The draw-list part alone (tiles, sprites, strips, particles), without the GL driver's share.
constexpr const char* kBuildFigure = "render_cave_frame_build";
// The same frame made from scene components by the render service (walk, lists, submit, present).
constexpr const char* kSceneFigure = "render_cave_scene_frame";

// A cave of earth and rock with money veins and boxes, coins, bombs, lightning strips and sparkles.
struct CaveScene {
    bc::SpriteAtlas atlas;
    bc::TileChunkCache back, tiles;
    std::vector<bc::SpriteDraw> sprites;
    std::vector<bc::LineStripDef> lines;
    // The strips in lines hold a pointer to this member, so a scene that has been built must not
    // be copied or moved: its strips would still point at the old object.
    bc::Material lightning;
    bc::ParticleEmitter sparkles;
    // Both lists are reused from frame to frame. A FrameDesc takes only their addresses, so they
    // must stay alive and unchanged until renderFrame returns.
    bc::DrawList list, overlay;

    // x and y are the lowest corner. w and h are cut to int and used as divisors of a remainder,
    // so both must be at least 1.
    struct Area {
        float x, y, w, h;
    };
    bc::Vec3 sparklePos;

    // Sprites, strips and sparkles go inside area (world units).
    void build(bc::Renderer& r, int spriteCount, int lineCount, Area area) {
        atlas.loadAssets(BLASTCAVE_ASSET_DIR);
        atlas.build(&r);
        // Two waves summed, between -1.5 and 1.5. Nothing random goes in, so each run gets the
        // same cave.
        auto noise = [](int x, int y) {
            return std::sin(x * 0.21f) * std::cos(y * 0.27f) + 0.5f * std::sin(x * 0.07f + y * 0.11f);
        };
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                // A repeatable hash of the cell; the unsigned products may wrap. For cell (1, 0)
                // it is 73856093 and the noise is about 0.24, so the remainder 1 of the division
                // by 4 gives "earth_1", and no money or box test matches.
                uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
                // The swapped arguments give the back wall a pattern of its own. It is set before
                // the open-cave test, so the wall also shows where no front tile is placed.
                back.setTile(x, y,
                             atlas.get((noise(y, x) > 0 ? "bg_rock_" : "bg_earth_") + std::to_string(h % 3)));
                float n = noise(x, y);
                if (n < -0.15f) continue;  // open cave
                std::string name =
                    n > 0.7f ? "rock_" + std::to_string(h % 4) : "earth_" + std::to_string(h % 4);
                // Later matches overwrite earlier ones: a box beats red money, which beats green.
                // Cell (0, 0) hashes to 0, passes the three tests and ends as a box.
                if (h % 37 == 0) name = "money_green_" + std::to_string(h % 2);
                if (h % 53 == 0) name = "money_red_" + std::to_string(h % 2);
                if (h % 71 == 0) name = "box";
                tiles.setTile(x, y, atlas.get(name));
            }
        const char* kinds[] = {"coin_green_0", "coin_red_1",  "bomb_1",
                               "sparkle_1",    "explosion_3", "coin_green_2"};
        for (int i = 0; i < spriteCount; ++i) {
            bc::SpriteDraw s;
            s.sprite = atlas.get(kinds[i % 6]);
            // Steps of 37 and 53 scatter the sprites without a random source. In a 64 by 48 area
            // the places repeat after 192 sprites, so with 200 the last eight lie exactly on the
            // first eight.
            s.position = {area.x + float((i * 37) % int(area.w)), area.y + float((i * 53) % int(area.h)), 0};
            // Orders 5 to 7 put sprites above the tiles at 0 and below the strips at 9 and the
            // sparkles at 10.
            s.order = 5 + i % 3;
            s.flipX = i % 2;
            sprites.push_back(s);
        }
        lightning.setColor("_MainColor", {0.44f, 0.95f, 1, 1});
        for (int i = 0; i < lineCount; ++i) {
            bc::LineStripDef l;
            // Eight points one unit apart in x, with a zigzag in y: strip 0 goes 0, 1.2, 0.6 and
            // round again. Only the start is wrapped into the area, so a strip may run past its
            // right edge.
            for (int k = 0; k < 8; ++k)
                l.points.push_back({area.x + float((i * 3) % int(area.w) + k),
                                    area.y + float((i * 7) % int(area.h)) + ((k * 5 + i) % 3) * 0.6f, 0});
            l.startWidth = 0.2f;
            l.endWidth = 0.05f;
            l.startColor = {1, 1, 1, 1};
            l.endColor = {0.72f, 0.49f, 1, 0.6f};
            l.material = &lightning;
            l.order = 9;
            lines.push_back(l);
        }
        bc::ParticleEmitterDef d;
        d.ratePerSecond = 40;
        d.coneAngle = 60;
        d.shapeRotation = {-90, 0, 0};
        d.gravity = 3;
        d.speedMin = 1, d.speedMax = 3;
        d.sizeMin = 0.12f, d.sizeMax = 0.3f;
        d.startColor = {1, 0.95f, 0.66f, 1};
        d.endColor = {0.95f, 0.76f, 0.19f, 0};
        sparkles = bc::ParticleEmitter(d, 7);
        sparkles.play();
        sparklePos = {area.x + area.w * 0.5f, area.y + area.h * 0.3f, 0};
        // One second is simulated in advance, about 40 sparkles at this rate, so the first frame
        // drawn is not an empty emitter.
        for (int i = 0; i < 60; ++i) sparkles.update(1.f / 60, sparklePos, {});
    }

    // Everything the camera sees, as one draw list.
    void fill(const bc::CameraView& view, int targetW, int targetH) {
        list.clear();
        list.setPixelSnap(view, targetW, targetH);
        // Only the two tile layers are given the view's bounds. Sprites, strips and sparkles are
        // handed over whether they are in view or not.
        bc::Vec2 mn, mx;
        view.bounds(mn, mx);
        back.draw(list, {-10, 0, 0, atlas.texture()}, mn, mx);
        tiles.draw(list, {0, 0, 0, atlas.texture()}, mn, mx);
        for (const bc::SpriteDraw& s : sprites) list.addSprite(s);
        for (const bc::LineStripDef& l : lines) bc::appendLineStrip(list, l, atlas.white());
        sparkles.draw(list, atlas.get("particle_dot"), 10, 0, bc::BlendMode::Additive);
    }

    // A money counter and the four touch buttons, in virtual pixels.
    void fillOverlay(const bc::ScreenLayout& l) {
        overlay.clear();
        float x = 8;
        // Glyph sprites are named by character code, so '$' is "font_36" at x 8. A space draws
        // nothing but still advances 6 pixels, which puts the '1' at 20.
        for (char c : std::string("$ 1250  Bombs: 7")) {
            if (c != ' ')
                overlay.addPixelSprite(atlas.get("font_" + std::to_string(int(c))),
                                       {x, float(l.virtualHeight - 14)});
            x += 6;
        }
        const char* icons[] = {"button_left", "button_right", "button_jump", "button_fire"};
        float xs[] = {28, 70, float(l.virtualWidth - 70), float(l.virtualWidth - 28)};
        for (int i = 0; i < 4; ++i) {
            // The icon's order of 1 keeps it above its half-transparent back plate.
            overlay.addPixelSprite(atlas.get("button_back"), {xs[i], 28}, {1, 1, 1, 0.7f});
            overlay.addPixelSprite(atlas.get(icons[i]), {xs[i], 28}, {1, 1, 1, 1}, 1);
        }
    }
};

// Returns null when no GL context can be made, which callers must check. The driver has to be
// chosen before the renderer is created; the last 0 leaves a value already in the environment
// alone, so another driver can be tried from the shell.
std::unique_ptr<bc::Renderer> openRenderer(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bc::RendererDef def;
    def.windowWidth = w;
    def.windowHeight = h;
    // With vsync on, waiting for the display would end up in the timings.
    def.vsync = false;
    return bc::Renderer::createGl(def);
}

void BM_RenderCaveFrame(benchmark::State& state) {
    auto r = openRenderer(1280, 960);
    if (!r) {
        state.SkipWithError("no GL ES context");
        return;
    }
    // Declared after the renderer, so it is destroyed first, while the renderer its atlas was
    // built with still exists.
    CaveScene scene;
    scene.build(*r, 200, 20, {8, 6, 64, 48});
    // 64 x 48 tiles in view.
    bc::CameraView view;
    view.size = 24;
    view.aspect = 4.f / 3;
    view.position = {40, 30};
    bc::ScreenLayout layout = r->layout();
    double seconds = 0, buildSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // The centre swings between x 30 and 50, so the tile columns in view change and some
        // sprites leave the view.
        view.position.x = 40 + std::sin(frame * 0.05f) * 10;  // a moving camera, as in play
        scene.sparkles.update(1.f / 60, scene.sparklePos, {});
        scene.fill(view.snappedToPixels(layout.virtualHeight), layout.virtualWidth, layout.virtualHeight);
        bc::FrameDesc f;
        f.passes.push_back({view, {}, true, {0.04f, 0.04f, 0.07f, 1}, &scene.list});
        auto t1 = std::chrono::steady_clock::now();
        r->renderFrame(f);
        auto t2 = std::chrono::steady_clock::now();
        // The two sums overlap: the frame figure includes the build time. Presenting is left out
        // of both, and of the library's own clock through the pause.
        buildSeconds += std::chrono::duration<double>(t1 - t0).count();
        seconds += std::chrono::duration<double>(t2 - t0).count();
        state.PauseTiming();
        r->present();
        state.ResumeTiming();
        ++frame;
    }
    benchfig::report(kFrameFigure, benchfig::usPerIteration(state, seconds), "us");
    benchfig::report(kBuildFigure, benchfig::usPerIteration(state, buildSeconds), "us");
    benchfig::report(kDrawCallFigure, r->stats().drawCalls, "calls");
    state.counters["draw_calls"] = r->stats().drawCalls;
    state.counters["vertices"] = r->stats().vertices;
}
BENCHMARK(BM_RenderCaveFrame)->Unit(benchmark::kMicrosecond);

// Not directly comparable with the hand-filled frame: here the camera stands still, there is no
// back layer and no sparkles, and presenting is inside the measured time.
void BM_RenderCaveScene(benchmark::State& state) {
    auto r = openRenderer(1280, 960);
    if (!r) {
        state.SkipWithError("no GL ES context");
        return;
    }
    bc::World world;
    auto& service = world.service<bc::RenderService>();
    // The service owns the renderer from here on and r is empty, so the draw calls are later read
    // through the service.
    service.attach(std::move(r));
    bc::GameObject* camObj = world.createObject("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<bc::Camera>();
    cam->orthographicSize = 24;  // 64 x 48 tiles in view
    cam->aspectOverride = 4.f / 3;
    camObj->transform().setPosition({40, 30, -10});

    // The grid is given raw pointers. Holding each tile through a unique_ptr keeps its address
    // fixed while the vector grows.
    std::vector<std::unique_ptr<bc::TileAsset>> assets;
    for (const char* n :
         {"earth_0", "earth_1", "earth_2", "earth_3", "rock_0", "rock_1", "money_green_0", "box"})
        assets.push_back(std::make_unique<bc::TileAsset>(bc::TileAsset{n, n}));
    bc::TileGrid grid;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
            // The eight tiles are equally likely here, so money and boxes are far more common than
            // in CaveScene. Cell (1, 0) has remainder 5 and becomes "rock_1".
            if (std::sin(x * 0.21f) * std::cos(y * 0.27f) > -0.15f) grid.setTile({x, y}, assets[h % 8].get());
        }
    world.createObject("tiles")->addComponent<bc::TilemapRenderer>()->setGrid(&grid);
    const char* kinds[] = {"coin_green_0", "coin_red_1",  "bomb_1",
                           "sparkle_1",    "explosion_3", "coin_green_2"};
    for (int i = 0; i < 200; ++i) {
        bc::GameObject* o = world.createObject("sprite");
        o->addComponent<bc::SpriteRenderer>()->setSprite(kinds[i % 6]);
        o->transform().setPosition({8.f + (i * 37) % 64, 6.f + (i * 53) % 48, 0});
    }
    for (int i = 0; i < 20; ++i) {
        auto* l = world.createObject("strip")->addComponent<bc::LineRenderer>();
        l->setPositionCount(8);
        for (int k = 0; k < 8; ++k)
            l->setPosition(k, {8.f + i * 3 + k, 10.f + (i * 7) % 30 + (k % 3) * 0.6f, 0});
        l->startWidth = 0.2f;
        l->endWidth = 0.05f;
    }
    // One untimed step keeps the work of the first frame out of the figure.
    world.step();
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        world.step();  // the whole frame: the render service walks, submits and presents
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["draw_calls"] = service.lastStats().drawCalls;
    benchfig::report(kSceneFigure, benchfig::usPerIteration(state, seconds), "us");
}
BENCHMARK(BM_RenderCaveScene)->Unit(benchmark::kMicrosecond);

// The result is the exit code. It stops at the first picture that cannot be saved, leaving those
// already written.
int writeScreenshots(const std::string& dir) {
    auto r = openRenderer(960, 540);
    if (!r) return 1;
    CaveScene scene;
    // The area's centre is (22, 22), the same point the camera looks at below.
    scene.build(*r, 24, 4, {9, 15, 26, 14});
    bc::ScreenLayout layout = r->layout();
    bc::CameraView view;
    view.aspect = float(layout.virtualWidth) / layout.virtualHeight;
    view.position = {22, 22};
    struct Shot {
        const char* file;
        bc::PostEffectSettings fx;
    };
    bc::PostEffectSettings shift, digital, analog;
    shift.colorShift = 0.6f;
    digital.digitalIntensity = 0.4f;
    digital.time = 1.3f;
    analog.scanLineJitter = 0.5f;
    analog.verticalJump = 0.05f;
    analog.horizontalShake = 0.1f;
    analog.colorDrift = 0.4f;
    analog.time = 0.7f;
    const Shot shots[] = {{"render_scene.png", {}},
                          {"render_color_shift.png", shift},
                          {"render_digital_glitch.png", digital},
                          {"render_analog_glitch.png", analog}};
    // The sparkles are not advanced between shots, so the pictures differ only by their effect.
    for (const Shot& s : shots) {
        bc::CameraView v = view.snappedToPixels(layout.virtualHeight);
        scene.fill(v, layout.virtualWidth, layout.virtualHeight);
        scene.fillOverlay(layout);
        bc::FrameDesc f;
        f.passes.push_back({v, {}, true, {0.04f, 0.04f, 0.07f, 1}, &scene.list});
        f.post = s.fx;
        f.overlay = &scene.overlay;
        r->renderFrame(f);
        // Saved before presenting, because the back buffer's contents are not guaranteed after a
        // swap.
        if (!r->saveScreenshot(dir + "/" + s.file)) return 1;
        r->present();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The flag counts only with a directory after it; as the last argument it falls through to the
    // benchmarks.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshots") == 0) return writeScreenshots(argv[i + 1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchfig::printAll();
    return 0;
}
