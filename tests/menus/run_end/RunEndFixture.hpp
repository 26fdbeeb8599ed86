#pragma once
// The test level with the logo's managers, a simulated ads provider and save writes that can fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdmobAdsManager.hpp"
#include "bombs/BoomWeaponManager.hpp"
#include "bombs/Boom_Normal.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveByJson.hpp"
#include "menus/buttons/NoAdNotice.hpp"
#include "menus/main_menu/UI_Item.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "menus/buttons/UIfit.hpp"
#include "platform/ads/AdsProvider.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/ads/SimulatedAds.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/Files.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "run/GameManager.hpp"
#include "support/TransitionSteps.hpp"
#include "support/WorldTest.hpp"

namespace runend {

// The test level with the logo's managers and a simulated ads provider whose loads finish at once
// and whose ads last half a second; save writes are counted and can be made to fail.
struct RunEnd : testworld::WorldTest {
    std::shared_ptr<bc::SimulatedAds> sim;
    GameManager* gm = nullptr;
    UI_Manager* prompts = nullptr;
    int writes = 0;
    bool failWrites = false;

    void SetUp() override {
        bc::SimulatedAds::Settings s;
        s.loadSeconds = 0;
        s.adSeconds = 0.5f;
        sim = std::make_shared<bc::SimulatedAds>(s);
        bc::AdsProvider::setShared(sim);
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        ASSERT_TRUE(world.scenes().loadNow("PlayTest"));
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        gm = GameManager::instance.get();
        prompts = gm ? gm->UI_Manager.get() : nullptr;
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(prompts, nullptr);
        frames(3);
        // The run opens under the transition's block; clicks reach the screen once it has gone.
        ASSERT_GE(transition_steps::untilUncovered(world), 0);
        bc::Files::setBeforeRenameHookForTesting([this](const std::string& tmp) {
            if (tmp.find("JsonData") == std::string::npos) return true;  // preferences
            ++writes;
            return !failWrites;
        });
        // A run worth paying out: 40 money, 10 bombs thrown (6 bonus bombs).
        gm->money = 40;
        gm->PlayerFireBombNum = 10;
    }
    void TearDown() override {
        bc::Files::setBeforeRenameHookForTesting({});
        bc::AdsProvider::setShared(nullptr);
        bc::Time::setTimeScale(1);
    }
    // The simulated provider's loads finish at once, every frame.
    void oneFrame() override {
        sim->finishLoads();
        world.step();
    }
    SaveData saved() { return Save::instance->mLoad(); }
    // The scene once the transition a button may have started has had its time (ads finishing).
    std::string leftFor() {
        for (int n = 0; n < 120 && world.scenes().activeSceneName() == "PlayTest"; ++n) frames(1);
        return world.scenes().activeSceneName();
    }
    // Plays the simulated ad to its end and closes it.
    void watchAd() {
        auto* screen = world.findFirst<bc::SimulatedAdScreen>();
        ASSERT_NE(screen, nullptr) << "an ad is showing";
        frames(40);
        if ((screen = world.findFirst<bc::SimulatedAdScreen>())) screen->close();
        frames(2);
    }
    // A tap whose down and up fall in one frame, by the mouse or a finger.
    void quickTap(const char* path, bool finger) {
        auto* r = world.find(path)->getComponent<bc::UiRect>();
        const bc::ScreenRect s = world.service<bc::UiSystem>().screenRectOf(*r);
        const float x = (s.x0 + s.x1) / 2, y = (s.y0 + s.y1) / 2;
        auto& in = world.service<bc::Input>();
        in.push(finger ? bc::InputEvent::touchDown(5, x, y) : bc::InputEvent::mouseDown(0, x, y));
        in.push(finger ? bc::InputEvent::touchUp(5) : bc::InputEvent::mouseUp(0, x, y));
        frames(2);
    }
};

}  // namespace runend
