#include "run/KillEnemyNumManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "support/WorldTest.hpp"

namespace {

// The banner of the test level: its controller plays "PLAY" once, then rests in "IDLE".
struct KillBanner : testworld::WorldTest {
    KillEnemyNumManager* kills = nullptr;
    bc::Animator* anim = nullptr;
    std::vector<int> banners;

    void SetUp() override {
        bc::GameObject* banner = world.createObject("KillBanner");
        anim = banner->addComponent<bc::Animator>();
        anim->controller = "KillBanner";
        kills = world.createObject("KillEnemyNumManager")->addComponent<KillEnemyNumManager>();
        kills->anim = anim;
        kills->Text = world.createObject("Text", banner)->addComponent<bc::UiText>();
        world.step();
        ASSERT_EQ(anim->currentStateName(), "IDLE");
    }
    // One more kill, as the enemy listener reports it; notes when the banner started.
    void kill() {
        const bool before = kills->play;
        kills->killEnemyNum(kills->killEnemyNum() + 1);
        if (!before && kills->play) banners.push_back(kills->killEnemyNum());
    }
};

TEST_F(KillBanner, ShowsOnEveryFifthKill) {
    for (int i = 0; i < 12; ++i) {
        kill();
        frames(240);  // the banner has finished before the next kill
    }
    EXPECT_EQ(banners, (std::vector<int>{5, 10}));
    EXPECT_EQ(kills->Text->text, "10");
    EXPECT_FALSE(kills->play);
}

TEST_F(KillBanner, AFifthKillWhileTheBannerShowsShowsNothing) {
    for (int i = 0; i < 5; ++i) kill();
    frames(2);
    EXPECT_EQ(anim->currentStateName(), "PLAY");
    for (int i = 0; i < 5; ++i) kill();
    EXPECT_EQ(banners, (std::vector<int>{5}));
    EXPECT_EQ(kills->Text->text, "5");
    frames(240);
    EXPECT_FALSE(kills->play);
    EXPECT_EQ(anim->currentStateName(), "IDLE");
}

}  // namespace
