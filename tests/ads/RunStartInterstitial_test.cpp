#include "ads/AdsFixture.hpp"
#include "menus/buttons/ButtonInSence.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/SceneManager.hpp"
#include "run/PlayerGameCounter.hpp"

namespace {

using RunStartAds = AdsFixture;

// The shipped menu with the logo's managers: six run starts from the menu's test-run button, back
// to the menu after each; the interstitial shows on the second, fourth and sixth.
TEST_F(RunStartAds, AnInterstitialOnEverySecondRunStart) {
    ASSERT_TRUE(world->scenes().loadNow("Logo"));
    frames(2);
    ASSERT_NE(AdmobAdsManager::instance.get(), nullptr);
    ASSERT_NE(PlayerGameCounter::instance.get(), nullptr);
    std::vector<int> shownOn;
    for (int run = 1; run <= 6; ++run) {
        ASSERT_TRUE(world->scenes().loadNow("Menu_01"));
        frames(3);
        auto* ui = world->findFirst<UI_Manager>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->play_TEST_Button);
        ui->play_TEST_Button->onClick.Invoke();
        frames(1);
        if (bc::SimulatedAdScreen* s = screen()) {
            shownOn.push_back(run);
            s->close();
        }
        frames(3);
    }
    EXPECT_EQ(PlayerGameCounter::instance->count, 6);
    EXPECT_EQ(shownOn, (std::vector<int>{2, 4, 6}));
}

}  // namespace
