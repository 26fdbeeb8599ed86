// A run won by playing: from the spawn of a cave the careful player's bot, with the hero's own hit
// points, digs down to the boss room with thrown bombs and bombs the boss until it dies; the end
// screen then opens on its victory page and counts up. The bot sees only what the camera shows and
// only presses keys, the mouse button and the skill buttons.
//
// BLASTCAVE_VICTORY_SHOT=FILE.png draws the run on a real GL ES renderer (SDL's offscreen driver)
// at 1440 x 810 and saves the counted-up victory page, the README's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "characters/CharacterControl.hpp"
#include "menus/main_menu/UI_Item.hpp"
#include "menus/main_menu/UI_Manager.hpp"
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
#include "support/bots/Hands.hpp"
#include "support/bots/PlayerBot.hpp"
#include "support/MainView.hpp"
#include "support/WorldTest.hpp"

namespace {

// Named before the world's base, the renderer outlives the world that draws with it.
struct HoldsRenderer {
    std::unique_ptr<bc::Renderer> renderer;
};

struct BossVictory : HoldsRenderer, testworld::WorldTest {
    static constexpr int kW = 1440, kH = 810;
    bc::Input& in = world.service<bc::Input>();
    const char* shot = std::getenv("BLASTCAVE_VICTORY_SHOT");

    void SetUp() override {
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
        // The pointer meets the world as the bot sees it: the main camera's view.
        in.setScreenToWorld([](bc::Vec2 f) { return bc::Camera::main() ? view::mainView().toWorld(f) : bc::Vec2{}; });
    }
};

TEST_F(BossVictory, TheHeroBombsTheBossDownAndTheEndScreenShowsTheVictoryPage) {
    bc::Random::seed(6);
    ASSERT_TRUE(world.scenes().loadNow("Logo"));
    ASSERT_TRUE(world.scenes().loadNow("Cave_1"));  // the chain boss
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm && gm->player && gm->UI_Manager && gm->EndCanvas);
    auto* hero = gm->player->getComponent<CharacterControl>();
    ASSERT_TRUE(hero);
    // The careful player with the hero's own hit points: winning must be possible as a person plays.
    bots::Hands hands(world);
    bots::PlayerBot bot(bots::careful());
    for (int i = 0; i < 60 * 400 && !gm->GameSuccess && hero->HP_NOW() > 0; ++i) {
        hands.beginFrame(i);
        bot.act(world, hands, i);
        world.step();
    }
    hands.releaseAll();
    ASSERT_TRUE(gm->GameSuccess) << "the hero has " << hero->HP_NOW() << " and the boss "
                                 << (gm->Boss ? gm->Boss->HP_NOW() : -1) << " hit points at y "
                                 << hero->transform().position().y << " after " << gm->PlayerFireBombNum
                                 << " bombs";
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
