// The menu scene as shipped: its pages, settings and play buttons, pressed through the pointer.
#include <climits>
#include <cmath>
#include <limits>
#include <regex>

#include "menus/MenuFixture.hpp"
#include "menus/SceneFolder.hpp"
#include "ads/AdmobAdsManager.hpp"
#include "audio/AudioManager.hpp"
#include "market/save/Save.hpp"
#include "menus/buttons/ButtonInSence.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "menus/buttons/NoAdNotice.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/ads/AdsProvider.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/ads/SimulatedAds.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/PlayerGameCounter.hpp"
#include "support/TransitionSteps.hpp"
#include "support/WorldTest.hpp"

namespace {

using MenuTest = MenuFixture;

TEST_F(MenuTest, EveryPageIsReachableAndLeadsBack) {
    openMenu();
    frames(20);  // the block has faded out
    ASSERT_EQ(pageIndex(), 0);
    EXPECT_TRUE(shown("Pages/Main/Start_Button"));
    EXPECT_FALSE(shown("Pages/PlayMode"));
    struct Step {
        const char* button;
        int page;
        const char* visible;
    };
    // The rows form one walk: each button lies on the page the row before has opened, so their
    // order matters. The page numbers index uI_Items.
    const Step path[] = {
        {"Pages/Main/Start_Button", 3, "Pages/PlayMode/play_TEST_Button"},
        {"Pages/PlayMode/play_MODE_BACK_Button", 0, "Pages/Main/QUIT_Button"},
        {"Pages/Main/settingButton", 1, "Pages/Settings/Hard_Button"},
        {"Pages/Settings/backButton", 0, "Pages/Main/Store_Button"},
        {"Pages/Main/Money_WatchAds_Button", 2, "Pages/WatchAds/WatchAds_YES_Button"},
        {"Pages/WatchAds/WatchAds_NO_Button", 0, "Pages/Main/Start_Button"},
    };
    for (const Step& s : path) {
        tap(s.button);
        EXPECT_EQ(pageIndex(), s.page) << s.button;
        EXPECT_TRUE(shown(s.visible)) << s.visible;
        for (int other = 0; other < 4; ++other) {
            if (other == s.page) continue;
            EXPECT_FALSE(menu()->uI_Items[size_t(other)]->gameObject().activeSelf()) << "page " << other;
        }
    }
    // The bars glide to the shown page's places.
    tap("Pages/Main/settingButton");
    // Two seconds of frames let the bar come within 0.01 of its place.
    frames(120);
    UI_Item* settings = menu()->uI_Items[1].get();
    const bc::Vec3 l = menu()->bar_L->transform().position();
    EXPECT_NEAR(l.x, settings->Get_L_Bar_Pos().x, 0.01);
    EXPECT_NEAR(l.y, settings->Get_L_Bar_Pos().y, 0.01);
}

TEST_F(MenuTest, TheSameShownPageIsNotSetAgain) {
    openMenu();
    frames(2);
    UI_Manager* m = menu();
    // A page hidden by hand stays hidden when the page already shown is asked for again.
    m->uI_Items[1]->gameObject().setActive(true);
    // Page 1 was switched on without telling the manager, which still shows page 0. A real page
    // change would switch page 1 off, so its staying on shows that the repeated request did
    // nothing.
    m->now_uiitem(m->uI_Items[0].get());
    EXPECT_TRUE(m->uI_Items[1]->gameObject().activeSelf());
}

TEST_F(MenuTest, TheSoundButtonStepsTheVolumeAroundAndStoresIt) {
    struct Case {
        float stored;
        const char* label;
    };
    // Bad stored values (a hand-edited file) read as the nearest sound volume.
    const Case cases[] = {{1.0f, "100%"}, {0.5f, "50%"},  {0.3f, "25%"},  {0.0f, "0%"},
                          {-3.0f, "0%"},  {7.0f, "100%"}, {1e30f, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" from ") + std::to_string(c.stored));
        boot();
        // The value is written after boot and before the menu loads, so the menu's first label
        // already comes from it.
        bc::Preferences::shared().setFloat("AUDIO_VOLUME", c.stored);
        ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
        frames(2);
        bc::WorldText* label = menu()->Sound_Button_TEXT.get();
        EXPECT_EQ(label->text, c.label);
        // The menu opens under the fading block, which takes taps until it has gone.
        ASSERT_GE(transition_steps::untilUncovered(world), 0);
        tap("Pages/Main/settingButton");
        const std::string start = label->text;
        std::vector<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            tap("Pages/Settings/Sound_Button");
            seen.push_back(label->text);
            // The fallback of -1 is no volume level, so a press that stored nothing would fail the
            // checks below.
            const float v = bc::Preferences::shared().getFloat("AUDIO_VOLUME", -1);
            EXPECT_FLOAT_EQ(AudioManager::instance->Volume(), v);
            EXPECT_EQ(UI_Manager::volumeLabel(int(std::lround(v * 4))), label->text);
        }
        // Five presses over five levels must end on the starting label, and the five labels seen
        // must differ, so no level is skipped or repeated.
        EXPECT_EQ(seen.back(), start);  // five presses go all the way round
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 5u);
    }
}

TEST_F(MenuTest, TheDifficultyButtonCyclesTheBarsAndStoresTheCounter) {
    openMenu();
    frames(2);
    bc::WorldText* label = menu()->Hard_Button_TEXT.get();
    // The carrier of the menu resets the counter to 1: two bars.
    EXPECT_EQ(label->text, "||");
    ASSERT_GE(transition_steps::untilUncovered(world), 0);
    tap("Pages/Main/settingButton");
    // The bars are the counter's remainder by 4, plus one, while the counter itself goes on
    // rising. From 1, the third press stores 4 and shows one bar; the fifth stores 6 and shows
    // three.
    const char* expected[] = {"|||", "||||", "|", "||", "|||"};
    for (int i = 0; i < 5; ++i) {
        tap("Pages/Settings/Hard_Button");
        EXPECT_EQ(label->text, expected[i]);
        EXPECT_EQ(bc::Preferences::shared().getInt("mHard", 0), 2 + i);
    }
}

TEST_F(MenuTest, AStoredDifficultyOutOfRangeStillLabelsAndSteps) {
    struct Case {
        int stored;
        const char* label;
        int next;
        const char* nextLabel;
    };
    // The label uses the non-negative remainder and the button adds one. For -6 the remainder is
    // 2, so three bars, and the next counter -5 has remainder 3, so four. INT_MAX cannot rise, so
    // neither its counter nor its label changes.
    const Case cases[] = {{-1, "||||", 0, "|"},
                          {-6, "|||", -5, "||||"},
                          {INT_MIN, "|", INT_MIN + 1, "||"},
                          {INT_MAX, "||||", INT_MAX, "||||"},
                          {1001, "||", 1002, "|||"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        openMenu();
        // After the carrier's creation, before the menu's first frame reads it.
        bc::Preferences::shared().setInt("mHard", c.stored);
        frames(2);
        EXPECT_EQ(menu()->Hard_Button_TEXT->text, c.label);
        ASSERT_GE(transition_steps::untilUncovered(world), 0);
        tap("Pages/Main/settingButton");
        // The press steps on from the stored number itself, not from its remainder: 1001 becomes
        // 1002, not 2.
        tap("Pages/Settings/Hard_Button");
        EXPECT_EQ(bc::Preferences::shared().getInt("mHard", 0), c.next);
        EXPECT_EQ(menu()->Hard_Button_TEXT->text, c.nextLabel);
    }
}

TEST_F(MenuTest, TheTestButtonStartsOneRunInTheTestLevel) {
    openMenu();
    frames(20);
    const int before = PlayerGameCounter::instance->count;
    tap("Pages/Main/Start_Button");
    // The place is worked out once, before the first tap, so both taps land on the same spot
    // whatever the first one sets off.
    const bc::Vec2 at = fractionOf({world.find("Pages/PlayMode/play_TEST_Button")->transform().position().x,
                                    world.find("Pages/PlayMode/play_TEST_Button")->transform().position().y});
    // A double tap: the second lands during the transition.
    tapFraction(at);
    tapFraction(at);
    EXPECT_EQ(PlayerGameCounter::instance->count, before + 1);
    // During the transition the buttons of all pages are off, not just those of the page shown.
    for (const auto& p : menu()->uI_Items)
        for (const auto& b : p->buttons)
            EXPECT_FALSE(b->getComponent<ButtonInSence>()->interactable) << b->name();
    for (int i = 0; i < 300 && active() == "Menu_01"; ++i) world.step();
    EXPECT_EQ(active(), "PlayTest");
    // Stopping the menu music that never started (no title before this menu) is no fault.
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(MenuTest, TheCaveButtonPicksCaveOneToSeven) {
    std::set<std::string> scenes;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each round makes the picks repeatable. It is set before the menu opens,
        // so the whole round runs from the same random state.
        bc::Random::seed(seed);
        openMenu();
        frames(20);
        tap("Pages/Main/Start_Button");
        tap("Pages/PlayMode/play_CAVE_Button");
        for (int i = 0; i < 300 && active() == "Menu_01"; ++i) world.step();
        EXPECT_TRUE(std::regex_match(active(), std::regex("Cave_[1-7]"))) << active();
        scenes.insert(active());
    }
    // Twelve seeds must give at least three different caves, which catches a pick that is stuck
    // without tying the test to exact scenes.
    EXPECT_GE(scenes.size(), 3u);
}

TEST_F(MenuTest, WithoutAnAdsManagerTheMoneyOfferGrantsNothing) {
    openMenu();
    // The menu brings its own ads manager, so it has to be destroyed first; the frames that follow
    // give the removal time to take effect before the instance is checked.
    if (AdmobAdsManager* ads = world.findFirst<AdmobAdsManager>()) world.destroy(&ads->gameObject());
    frames(20);
    ASSERT_FALSE(AdmobAdsManager::instance);
    const int money = Save::instance->mLoad().Money;
    tap("Pages/Main/Money_WatchAds_Button");
    // The note is read before the press so that the page's own text can be compared once the
    // notice has gone.
    const std::string note = world.find("Pages/WatchAds/Note")->getComponent<bc::WorldText>()->text;
    tap("Pages/WatchAds/WatchAds_YES_Button");
    frames(10);
    EXPECT_EQ(Save::instance->mLoad().Money, money);
    EXPECT_EQ(pageIndex(), 2);
    // The page says why nothing happened, for a moment.
    EXPECT_EQ(world.find("Pages/WatchAds/Note")->getComponent<bc::WorldText>()->text, NoAdNotice::kText);
    // Two more seconds are enough for the notice to give way to the old text.
    frames(120);
    EXPECT_EQ(world.find("Pages/WatchAds/Note")->getComponent<bc::WorldText>()->text, note);
}

// The shipped ads manager on a simulated provider whose loads finish when the test lets them.
class MenuAdsTest : public MenuFixture {
  protected:
    // The provider is put in place before the menu opens, so the menu's ads manager meets the
    // simulated one from its start. The test keeps its own pointer to the provider to control when
    // loads finish.
    void SetUp() override {
        MenuFixture::SetUp();
        bc::SimulatedAds::Settings s;
        s.loadSeconds = 0;
        s.adSeconds = 1;
        sim = std::make_shared<bc::SimulatedAds>(s);
        bc::AdsProvider::setShared(sim);
        openMenu();
        frames(20);
        ASSERT_TRUE(AdmobAdsManager::instance);
    }
    // The shared provider outlasts a single test, so it is cleared here and the next test does not
    // inherit this one's simulation.
    void TearDown() override { bc::AdsProvider::setShared(nullptr); }
    // Pending loads are finished just before the world steps, so an ad requested in one frame can
    // be ready in the next without waiting for real time.
    void oneFrame() override {
        sim->finishLoads();
        world.step();
    }
    std::shared_ptr<bc::SimulatedAds> sim;
};

TEST_F(MenuAdsTest, AWatchedAdPaysTwoHundredOnce) {
    const int money = Save::instance->mLoad().Money;
    tap("Pages/Main/Money_WatchAds_Button");
    ASSERT_TRUE(AdmobAdsManager::instance->adReward);
    EXPECT_TRUE(AdmobAdsManager::instance->adReward->isLoaded());
    tap("Pages/WatchAds/WatchAds_YES_Button");
    ASSERT_NE(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    // The ad counts down for 1 s, or 60 frames; 90 leave half a second to spare.
    frames(90);  // the placeholder's second of countdown
    // The money is paid when the countdown ends, with the ad still open. The same sum after
    // closing shows that the close pays nothing more.
    EXPECT_EQ(Save::instance->mLoad().Money, money + 200);
    world.findFirst<bc::SimulatedAdScreen>()->close();
    frames(10);
    EXPECT_EQ(Save::instance->mLoad().Money, money + 200);
    EXPECT_EQ(pageIndex(), 2);
}

// The ad covers the menu: neither its backdrop nor its close button presses a world button under
// them; once it has gone, the same tap does.
TEST_F(MenuAdsTest, APressOnTheAdIsNoPressOfTheWorldButtonUnderIt) {
    tap("Pages/Main/Money_WatchAds_Button");
    tap("Pages/WatchAds/WatchAds_YES_Button");
    auto* ad = world.findFirst<bc::SimulatedAdScreen>();
    ASSERT_NE(ad, nullptr);
    ASSERT_EQ(pageIndex(), 2);
    bc::GameObject* no = world.find("Pages/WatchAds/WatchAds_NO_Button");
    ASSERT_NE(no, nullptr);
    // Puts the page's button under a given point of the screen. Pointer fractions count y from the
    // top and screen pixels from the bottom, hence 1 - f.y: a fraction of 0.25 lies at 0.75 of the
    // height. The button keeps its own z, and one frame runs so that the new place is in use
    // before the tap.
    auto putButtonAt = [&](bc::Vec2 f) {
        bc::Vec3 p = bc::Camera::main()->screenToWorldPoint({f.x * kW, (1 - f.y) * kH, 0});
        no->transform().setPosition({p.x, p.y, no->transform().position().z});
        frames(1);
    };

    const bc::Vec2 backdrop{0.15f, 0.5f};
    putButtonAt(backdrop);
    tapFraction(backdrop);
    EXPECT_EQ(pageIndex(), 2) << "the backdrop took the press";
    ASSERT_NE(world.findFirst<bc::SimulatedAdScreen>(), nullptr);

    // The rectangle comes in fractions of the screen, so its middle can be passed straight to
    // tapFraction.
    const bc::ScreenRect r =
        world.service<bc::UiSystem>().screenRectOf(*ad->closeButton()->getComponent<bc::UiRect>());
    const bc::Vec2 close{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    putButtonAt(close);
    tapFraction(close);
    frames(2);
    EXPECT_EQ(world.findFirst<bc::SimulatedAdScreen>(), nullptr) << "the close button closed the ad";
    EXPECT_EQ(pageIndex(), 2) << "and pressed nothing under it";

    // This is the control for the checks above: the same tap now changes the page, which proves
    // that the button was under the point and that the ad had kept the press from it.
    tapFraction(close);
    EXPECT_EQ(pageIndex(), 0) << "the button was there all along";
}

// The pressed look of a world button follows the same pointer as its click: a finger or the mouse
// on the ad covering it leaves it alone, and a finger lifted off it leaves no hover behind.
TEST_F(MenuAdsTest, TheButtonLookFollowsThePointerTheButtonSees) {
    tap("Pages/Main/Money_WatchAds_Button");
    tap("Pages/WatchAds/WatchAds_YES_Button");
    ASSERT_NE(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    bc::GameObject* no = world.find("Pages/WatchAds/WatchAds_NO_Button");
    ASSERT_NE(no, nullptr);
    auto* sprite = no->getComponent<bc::SpriteRenderer>();
    // The idle colour and scale are taken before the pointer comes near, as the base for the two
    // tests of the look below.
    const bc::Color idle = sprite->color;
    const float scale = no->transform().localScale().x;
    const bc::Vec2 at{0.15f, 0.5f};  // on the ad's backdrop
    bc::Vec3 p = bc::Camera::main()->screenToWorldPoint({at.x * kW, (1 - at.y) * kH, 0});
    no->transform().setPosition({p.x, p.y, no->transform().position().z});
    // The 1% margins keep rounding errors from counting as a change of look.
    auto grown = [&] { return no->transform().localScale().x > scale * 1.01f; };
    auto darker = [&] { return sprite->color.r < idle.r * 0.99f; };
    using E = bc::InputEvent;
    struct Step {
        const char* what;
        std::vector<E> events;
        bool grown, darker;
    };
    // The steps run in order and build on each other: the mouse is pressed and released, then a
    // finger goes down and up. With the ad on top, none of them may change the button.
    const std::vector<Step> onAd = {
        {"mouse resting on the ad", {E::mouseMove(at.x, at.y)}, false, false},
        {"mouse pressed on the ad", {E::mouseDown(0, at.x, at.y)}, false, false},
        {"released", {E::mouseUp(0, at.x, at.y)}, false, false},
        {"finger on the ad", {E::touchDown(1, at.x, at.y)}, false, false},
        {"lifted", {E::touchUp(1)}, false, false},
    };
    // A finger on the button makes it larger and darker, and the row without events shows that
    // this lasts while it is held. The mouse resting there without a press makes it larger but not
    // darker.
    const std::vector<Step> adGone = {
        {"finger on the button", {E::touchDown(2, at.x, at.y)}, true, true},
        {"held", {}, true, true},
        {"lifted", {E::touchUp(2)}, false, false},
        {"mouse over it", {E::mouseMove(at.x, at.y)}, true, false},
    };
    auto play = [&](const std::vector<Step>& steps) {
        // The events of a step are pushed together and one frame handles them, so the look is read
        // in the very frame that received the input.
        for (const Step& s : steps) {
            for (const E& e : s.events) input().push(e);
            frames(1);
            EXPECT_EQ(grown(), s.grown) << s.what;
            EXPECT_EQ(darker(), s.darker) << s.what;
        }
    };
    play(onAd);
    ASSERT_EQ(pageIndex(), 2);
    world.findFirst<bc::SimulatedAdScreen>()->close();
    // The ad must be gone before the second list runs, or it would still take the pointer.
    frames(3);
    ASSERT_EQ(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    // Pressed now, the button would leave its page; it stays for its look to be seen.
    no->getComponent<ButtonInSence>()->onClick.RemoveAllListener();
    play(adGone);
}

TEST_F(MenuAdsTest, EverySecondRunStartAsksForAnInterstitial) {
    struct Start {
        int count;
        bool ad;
    };
    // The count carries on from round to round although the menu is loaded afresh each time, so
    // the rows must run in this order. An ad is due when the count is even.
    const Start starts[] = {{1, false}, {2, true}, {3, false}, {4, true}};
    for (const Start& s : starts) {
        ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
        frames(20);
        tap("Pages/Main/Start_Button");
        tap("Pages/PlayMode/play_TEST_Button");
        EXPECT_EQ(PlayerGameCounter::instance->count, s.count);
        EXPECT_EQ(world.findFirst<bc::SimulatedAdScreen>() != nullptr, s.ad) << "start " << s.count;
        // An ad left open would cover the next round's menu and take its taps.
        if (auto* screen = world.findFirst<bc::SimulatedAdScreen>()) screen->close();
        frames(5);
    }
}

TEST_F(MenuTest, TheCountersShowTheSavedBombsAndMoney) {
    openMenu();
    frames(2);
    // The saved record is read whole, changed in two fields and written back, so its other fields
    // keep their values.
    SaveData d = Save::instance->mLoad();
    d.MyBombNum = 37;
    d.Money = 123456;
    Save::instance->mSave(d);
    // One frame is enough for the counters to pick up the new record.
    frames(1);
    EXPECT_EQ(world.find("Counters/BombNum_Text")->getComponent<bc::WorldText>()->text, "37");
    EXPECT_EQ(world.find("Counters/MyMoney_Text")->getComponent<bc::WorldText>()->text, "123456");
}

TEST(MenuLabels, LabelsForEveryCounter) {
    EXPECT_EQ(UI_Manager::volumeLabel(0), "0%");
    // Volume levels run from 0 to 4 in steps of 25%. Numbers outside that range, on either side,
    // read as 100%.
    EXPECT_EQ(UI_Manager::volumeLabel(4), "100%");
    EXPECT_EQ(UI_Manager::volumeLabel(9), "100%");
    EXPECT_EQ(UI_Manager::volumeLabel(-1), "100%");
    EXPECT_EQ(UI_Manager::hardLabel(0), "|");
    // Difficulty labels wrap instead: -1 has the non-negative remainder 3 by 4, which gives four
    // bars, and INT_MIN has remainder 0, which gives one.
    EXPECT_EQ(UI_Manager::hardLabel(-1), "||||");
    EXPECT_EQ(UI_Manager::hardLabel(INT_MIN), "|");
}

}  // namespace

namespace {

// A menu of one page and one play button in a build without the test level.
class MenuWithoutLevelTest : public WithSceneFolder, public testworld::WorldTest {
  protected:
    void SetUp() override {
        // No scene is written for the test level, so the run behind the play button has nothing to
        // load. Play is marked interactable and Off is not, which gives the page one button of
        // each state.
        assets.scene("Menu", R"({"objects": [
          {"name": "Pages", "children": [{"name": "Main",
            "components": [{"type": "UI_Item", "buttons": ["Pages/Main/Play", "Pages/Main/Off"]}],
            "children": [{"name": "Play", "components": [{"type": "MouseOver"}, {"type": "ButtonInSence", "interactable": true}]},
                         {"name": "Off", "components": [{"type": "MouseOver"}, {"type": "ButtonInSence"}]}]}]},
          {"name": "Menu", "components": [{"type": "UI_Manager", "uI_Items": ["Pages/Main"],
                                           "play_TEST_Button": "Pages/Main/Play"}]},
          {"name": "Overlay", "active": false, "components": [{"type": "Canvas"}], "children": [
            {"name": "Block", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
          {"name": "Transition", "components": [{"type": "SceneTransitionManager", "Block": "Overlay/Block"}]}]})");
        ASSERT_TRUE(world.scenes().loadNow("Menu"));
        for (auto& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        world.step();
    }
};

TEST_F(MenuWithoutLevelTest, ARunThatCannotLoadGivesTheMenuItsButtonsBack) {
    auto* play = world.find("Pages/Main/Play")->getComponent<ButtonInSence>();
    auto* off = world.find("Pages/Main/Off")->getComponent<ButtonInSence>();
    // The click is invoked directly, since this scene has no camera to aim a tap through.
    play->onClick.Invoke();
    EXPECT_FALSE(play->interactable);
    // The fade has to run first and the load fail after it, so the loop waits for the transition
    // to report that it is over, with a limit against hanging.
    for (int i = 0; i < 200 && SceneTransitionManager::instance->loading(); ++i) world.step();
    // One more frame lets the menu notice that the transition has ended and restore its buttons.
    world.step();
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_TRUE(play->interactable);
    // The menu must put back the state each button had before the press; switching the whole page
    // on would wrongly enable this one.
    EXPECT_FALSE(off->interactable);  // left as the scene made it
}

}  // namespace
