// A run won by playing: from the spawn of a cave the hero digs down to the boss room with the
// debug blast key and bombs the boss, aiming with the mouse, until it dies; the end screen then
// opens on its victory page and counts up. The bot reads where things are, as a player looks at
// the screen, and only presses keys and the mouse button.
//
// BLASTCAVE_VICTORY_SHOT=FILE.png draws the run on a real GL ES renderer (SDL's offscreen driver)
// at 1440 x 810 and saves the counted-up victory page, the README's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "characters/CharacterControl.hpp"
#include "menus/UI_Item.hpp"
#include "menus/UI_Manager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/Renderer.hpp"
#include "run/GameManager.hpp"
#include "support/KeySteer.hpp"
#include "support/TempDataFolder.hpp"

namespace {

struct BossVictory : ::testing::Test {
    static constexpr int kW = 1440, kH = 810;
    TempDataFolder data;
    std::unique_ptr<bc::Renderer> renderer;  // outlives the world that draws with it
    bc::World world;
    bc::Input& in = world.service<bc::Input>();
    const char* shot = std::getenv("BLASTCAVE_VICTORY_SHOT");
    steer::KeySteer keys;

    void SetUp() override {
        bc::setLogToStderr(false);
        bc::AudioSystem::useNullDevice(false);
        if (shot) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            bc::RendererDef def;
            def.windowWidth = kW;
            def.windowHeight = kH;
            def.vsync = false;
            def.resizable = false;
            renderer = bc::Renderer::createGl(def);
            ASSERT_TRUE(renderer) << "no GL ES context on the offscreen driver";
            world.service<bc::RenderService>().attach(renderer.get());
        }
        in.setScreenSize(kW, kH);
        in.setScreenToWorld([](bc::Vec2 f) {
            bc::Camera* cam = bc::Camera::main();
            if (!cam) return bc::Vec2{};
            bc::Vec3 p = cam->screenToWorldPoint({f.x * kW, (1 - f.y) * kH, 0});
            return bc::Vec2{p.x, p.y};
        });
    }
    void TearDown() override { bc::setLogToStderr(true); }

    void key(const char* k, bool down) {
        in.push(down ? bc::InputEvent::keyDown(k) : bc::InputEvent::keyUp(k));
    }
    // Screen fraction of a world point under the main camera (the mapping is affine).
    bc::Vec2 fractionOf(bc::Vec3 w) {
        bc::Camera* cam = bc::Camera::main();
        bc::Vec3 a = cam->screenToWorldPoint({0, kH, 0}), b = cam->screenToWorldPoint({kW, 0, 0});
        return {(w.x - a.x) / (b.x - a.x), (w.y - a.y) / (b.y - a.y)};
    }
};

TEST_F(BossVictory, TheHeroBombsTheBossDownAndTheEndScreenShowsTheVictoryPage) {
    bc::Random::seed(6);
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    ASSERT_TRUE(world.scenes().loadNow("Cave_4"));  // the grid-node boss, which keeps its place
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm && gm->player && gm->UI_Manager && gm->EndCanvas);
    auto* hero = gm->player->getComponent<CharacterControl>();
    ASSERT_TRUE(hero);
    // Winning is the subject here, not surviving the caves' enemies and stones on the way.
    hero->HP_MAX = 1000;
    hero->HP_NOW(1000);
    bool pressed = false;
    bc::Vec2 aim;
    for (int i = 0; i < 60 * 120 && !gm->GameSuccess; ++i) {
        const bc::Vec3 p = gm->player->transform().position();
        CharacterControl* boss = gm->Boss.get();
        if (pressed) {
            in.push(bc::InputEvent::mouseUp(0, aim.x, aim.y));
            pressed = false;
        }
        if (!boss) {
            // Straight down the shaft's middle, over the switch of the boss room's ceiling.
            if (i % 10 == 0) key("b", true);
            if (i % 10 == 1) key("b", false);
            keys.towards(in, p.x, 11.5f);
        } else {
            // A few tiles off the boss, on the side with more room, throwing whenever a bomb is in.
            const bc::Vec3 b = boss->transform().position();
            const float goal = b.x > 11 ? b.x - 4 : b.x + 4;
            keys.towards(in, p.x, goal, 0.4f);
            if (i % 8 == 0 && gm->BombNum_Now > 0) {
                aim = fractionOf(b);
                in.push(bc::InputEvent::mouseDown(0, aim.x, aim.y));
                pressed = true;
            }
        }
        world.step();
    }
    keys.towards(in, 0, 0);  // lets go
    ASSERT_TRUE(gm->GameSuccess) << "the boss has " << (gm->Boss ? gm->Boss->HP_NOW() : 0) << " hit points";
    // Slow motion, the end screen 0.7 s of game time later, and the count-up.
    for (int i = 0; i < 240; ++i) world.step();
    ASSERT_TRUE(gm->UI_Manager->now_uiitem());
    EXPECT_EQ(gm->UI_Manager->now_uiitem()->MenuID, 2);
    EXPECT_TRUE(gm->EndCanvas->activeInHierarchy());
    bc::GameObject* title = world.find("EndCanvas/WinPage/Title");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->activeInHierarchy());
    EXPECT_FALSE(world.find("EndCanvas/DeadPage")->activeInHierarchy());
    if (shot) {
        world.service<bc::RenderService>().requestScreenshot(shot);
        world.step();
        EXPECT_TRUE(world.service<bc::RenderService>().lastScreenshotOk()) << shot;
    }
}

}  // namespace
