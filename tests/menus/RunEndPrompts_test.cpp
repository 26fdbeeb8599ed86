/*
 * Checks what the prompts at a run's end pay, save and lead to, and how bomb skills are bought
 * during the run. GameSuccess and addBomb_WatchAds decide which offer is being answered;
 * WatchAds_NO settles it at once, while WatchAds_YES plays an ad and pays when its reward arrives.
 * Results are read from the save, the market's bomb record, the time scale and the active scene.
 * For skills, SkillButton pauses the run and opens the skill page, YES_BombSkill or NO_BombSkill
 * answers it, and CD_Unlock stays true while a skill lasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdmobAdsManager.hpp"
#include "bombs/BoomWeaponManager.hpp"
#include "bombs/Boom_Normal.hpp"
#include "market/CollectionManager.hpp"
#include "market/Save.hpp"
#include "market/SaveByJson.hpp"
#include "menus/UI_Item.hpp"
#include "menus/NoAdNotice.hpp"
#include "menus/UI_Manager.hpp"
#include "menus/UIfit.hpp"
#include "platform/ads/AdsProvider.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/ads/SimulatedAds.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/Files.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "run/GameManager.hpp"
#include "support/TempDataFolder.hpp"
#include "support/TransitionSteps.hpp"

namespace {

// The test level with the logo's managers and a simulated ads provider whose loads finish at once
// and whose ads last half a second; save writes are counted and can be made to fail.
struct RunEnd : ::testing::Test {
    // Declared first, so the temporary folder exists before the world is built and is removed only
    // after the world has gone.
    TempDataFolder dir;
    // Shared with AdsProvider, and kept here so that frames() can finish loads and a test can make
    // them fail.
    std::shared_ptr<bc::SimulatedAds> sim;
    bc::World world;
    // This and prompts point into the PlayTest scene. They must not be used once Menu_01 has
    // replaced it, so tests that leave the run finish with the save or the world.
    GameManager* gm = nullptr;
    UI_Manager* prompts = nullptr;
    // Counts attempts to write the save from the end of SetUp on, including those that failWrites
    // turns down.
    int writes = 0;
    bool failWrites = false;

    void SetUp() override {
        bc::setLogToStderr(false);
        bc::clearLogRing();
        // The cache is shared by the whole process, so a save left from an earlier test would
        // otherwise be taken for this one's.
        SaveByJson::forgetCache();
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
            // Preferences go through the same hook. They pass uncounted, even while save writes
            // are made to fail.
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
        SaveByJson::forgetCache();
        bc::AdsProvider::setShared(nullptr);
        // The time scale is global, and a test that stops on a paused skill page would slow or
        // freeze the next one.
        bc::Time::setTimeScale(1);
        bc::setLogToStderr(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Finishing loads before each step means that an ad requested in one frame is ready by
            // the next.
            sim->finishLoads();
            world.step();
        }
    }
    // Reads through the cache, so a test that needs the file's own contents calls forgetCache
    // first.
    SaveData saved() { return Save::instance->mLoad(); }
    // The scene once the transition a button may have started has had its time (ads finishing).
    std::string leftFor() {
        // Stops as soon as the scene changes. A result of PlayTest therefore means that 120 frames
        // went by and nothing left the run.
        for (int n = 0; n < 120 && world.scenes().activeSceneName() == "PlayTest"; ++n) frames(1);
        return world.scenes().activeSceneName();
    }
    bool logged(const std::string& part) {
        for (const std::string& l : bc::recentLogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Plays the simulated ad to its end and closes it.
    void watchAd() {
        auto* screen = world.findFirst<bc::SimulatedAdScreen>();
        ASSERT_NE(screen, nullptr) << "an ad is showing";
        // Enough frames to cover the half second that SetUp gives an ad.
        frames(40);
        // Looked up again because the screen may have gone during those frames, which would leave
        // the first pointer dangling.
        if ((screen = world.findFirst<bc::SimulatedAdScreen>())) screen->close();
        frames(2);
    }
    // Presses the centre of the object's rectangle, with a frame between down and up as in an
    // ordinary click. Screen rectangles and pointer events share the same units, so no conversion
    // is needed.
    void click(const char* path) {
        auto* r = world.find(path)->getComponent<bc::UiRect>();
        const bc::ScreenRect s = world.service<bc::UiSystem>().screenRectOf(*r);
        const float x = (s.x0 + s.x1) / 2, y = (s.y0 + s.y1) / 2;
        auto& in = world.service<bc::Input>();
        in.push(bc::InputEvent::mouseDown(0, x, y));
        frames(1);
        in.push(bc::InputEvent::mouseUp(0, x, y));
        frames(1);
    }
    // A tap whose down and up fall in one frame, by the mouse or a finger.
    void quickTap(const char* path, bool finger) {
        auto* r = world.find(path)->getComponent<bc::UiRect>();
        const bc::ScreenRect s = world.service<bc::UiSystem>().screenRectOf(*r);
        const float x = (s.x0 + s.x1) / 2, y = (s.y0 + s.y1) / 2;
        auto& in = world.service<bc::Input>();
        // Both events are queued before any frame runs, so the button sees the press and the
        // release together. The finger's release is matched by its number, 5, and carries no
        // position.
        in.push(finger ? bc::InputEvent::touchDown(5, x, y) : bc::InputEvent::mouseDown(0, x, y));
        in.push(finger ? bc::InputEvent::touchUp(5) : bc::InputEvent::mouseUp(0, x, y));
        frames(2);
    }
};

struct PayoutCase {
    // Also becomes the test's name, so it may hold only letters, digits and underscores, and must
    // differ from row to row.
    const char* what;
    bool won, bombOffer, watch;
    int money, bombs;  // added to the saved values
    bool toMenu;
};

// With 40 money in the run, a win pays it once without an ad and twice with one, 80. A death pays
// nothing without an ad and 40 with one. The bomb offer deals only in bombs: 50 for an ad, none
// for a no, and of the six rows only its ad leads back to the run.
const PayoutCase kPayouts[] = {
    {"NoAdAfterAWinPaysTheMoneyOnceAndTheBonusBombs", true, false, false, 40, 6, true},
    {"NoAdAfterADeathPaysNothing", false, false, false, 0, 0, true},
    {"NoToTheOutOfBombsOfferPaysNothing", false, true, false, 0, 0, true},
    {"AnAdAfterAWinPaysTheMoneyTwice", true, false, true, 80, 6, true},
    {"AnAdAfterADeathPaysTheMoneyOnce", false, false, true, 40, 6, true},
    {"AnAdForBombsGivesFiftyAndReturnsToTheRun", false, true, true, 0, 50, false},
};

struct Payouts : RunEnd, ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payouts, AndTheirRewardMultipliers) {
    const PayoutCase& c = GetParam();
    const SaveData before = saved();
    gm->GameSuccess = c.won;
    gm->addBomb_WatchAds = c.bombOffer;
    // Any value other than 1 will do here. It makes the check for normal speed below mean
    // something.
    bc::Time::setTimeScale(0.3f);
    if (c.watch) {
        prompts->WatchAds_YES();
        watchAd();
    } else {
        prompts->WatchAds_NO();
    }
    const SaveData after = saved();
    EXPECT_EQ(after.Money - before.Money, c.money);
    EXPECT_EQ(after.MyBombNum - before.MyBombNum, c.bombs);
    // The bomb stock is kept in three places: the saved counter, the first saved item and the
    // market's live first item. A payout has to move all of them together.
    EXPECT_EQ(after.collectionItems_tatol.front().youHave, after.MyBombNum);
    EXPECT_EQ(CollectionManager::instance->collectionItems_Total.front().youHave, after.MyBombNum);
    EXPECT_EQ(bc::Time::timeScale(), 1.f) << "every way back to the menu, and back to the run";
    EXPECT_EQ(leftFor(), c.toMenu ? "Menu_01" : "PlayTest");
}

INSTANTIATE_TEST_SUITE_P(RunEnd, Payouts, ::testing::ValuesIn(kPayouts),
                         [](const auto& info) { return std::string(info.param.what); });

// A payout is all or nothing, unlike a store trade, which stands in memory when its write fails.
// After the failure the save and the market's bombs are as before, and the button is live again
// for another try.
TEST_F(RunEnd, APayoutThatCannotBeSavedCreditsNothingAndSaysSo) {
    gm->GameSuccess = true;
    const SaveData before = saved();
    const int marketBombs = CollectionManager::instance->collectionItems_Total.front().youHave;
    failWrites = true;
    prompts->WatchAds_NO();
    failWrites = false;
    // Forces the next read to come from the file, so an amount left only in memory cannot pass for
    // a saved one.
    SaveByJson::forgetCache();
    EXPECT_EQ(saved().Money, before.Money);
    EXPECT_EQ(saved().MyBombNum, before.MyBombNum);
    EXPECT_EQ(CollectionManager::instance->collectionItems_Total.front().youHave, marketBombs);
    EXPECT_TRUE(logged("could not be saved; nothing was credited"));
    EXPECT_EQ(leftFor(), "PlayTest") << "the player can try again";
    EXPECT_TRUE(prompts->WatchAds_NO_Button_deadUI->interactable);
}

// No frame runs between the three calls, so the first must shut out the others before it returns.
// One write and 40 money are expected, where a second payout would have made it 80 or more.
TEST_F(RunEnd, ADoubleTapPaysOnceAndTheButtonsStopAnswering) {
    gm->GameSuccess = true;
    const SaveData before = saved();
    prompts->WatchAds_NO();
    prompts->WatchAds_NO();
    prompts->WatchAds_YES();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(saved().Money - before.Money, 40);
    for (bc::UiButton* b :
         {prompts->WatchAds_NO_Button_deadUI.get(), prompts->WatchAds_YES_Button_deadUI.get(),
          prompts->Reward_Button.get(), prompts->noBomb_Button.get(),
          prompts->dead_Button->getComponent<bc::UiButton>()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->interactable) << b->gameObject().name();
    }
}

// The no settles the run while the ad is still playing, and the reward then finds nothing left to
// pay. The total stays at 40, not 40 and a further 80.
TEST_F(RunEnd, AnAdRewardAfterTheNoButtonPaysNothingMore) {
    gm->GameSuccess = true;
    // Gives the ad time to load, so that the yes below really starts one.
    frames(2);
    const SaveData before = saved();
    prompts->WatchAds_YES();
    prompts->WatchAds_NO();  // while the ad plays
    watchAd();
    EXPECT_EQ(saved().Money - before.Money, 40);
    EXPECT_EQ(writes, 1);
}

// The offer is fixed when yes is pressed. Here the run turns into a win while the ad plays, yet
// the reward is still the 50 bombs and not the doubled money.
TEST_F(RunEnd, TheRewardPaysForTheOfferOnScreenWhenYesWasPressed) {
    frames(2);
    gm->addBomb_WatchAds = true;
    const SaveData before = saved();
    prompts->WatchAds_YES();
    gm->addBomb_WatchAds = false;
    gm->GameSuccess = true;
    watchAd();
    EXPECT_EQ(saved().MyBombNum - before.MyBombNum, 50);
    EXPECT_EQ(saved().Money, before.Money);
}

TEST_F(RunEnd, NoAdReadyMeansNothingHappens) {
    sim->settings().failLoads = true;
    // Asks again after failures are switched on, so that no ad from an earlier load is left ready.
    AdmobAdsManager::instance->RequestRewardAd();
    frames(2);
    gm->GameSuccess = true;
    const SaveData before = saved();
    gm->EndCanvas->setActive(true);
    // Entry 2 is the victory page, opened by hand because this test does not play a run to its
    // end.
    gm->UI_Manager->now_uiitem(gm->UI_Manager->uI_Items[2].get());
    frames(1);
    click("EndCanvas/WinPage/Reward_Button");  // the victory's offer of an ad
    bc::UiText* offer = nullptr;
    // Several pages can carry a notice, and only the one on the open page is active. Its text is
    // kept so that its return can be checked after the message has had its 120 frames.
    for (NoAdNotice* n : world.findAll<NoAdNotice>())
        if (n->isActiveAndEnabled()) offer = n->gameObject().getComponent<bc::UiText>();
    ASSERT_NE(offer, nullptr) << "the offer on screen can say that no ad is ready";
    const std::string own = offer->text;
    click("EndCanvas/AdsPage/WatchAds_YES_Button_deadUI");
    frames(10);
    EXPECT_EQ(saved().Money, before.Money);
    EXPECT_EQ(world.scenes().activeSceneName(), "PlayTest");
    EXPECT_EQ(offer->text, "NO AD READY, TRY LATER") << "the offer says why nothing happened";
    frames(120);
    EXPECT_EQ(offer->text, own);
}

TEST_F(RunEnd, TheEndScreenButtonsReachThePagesAndTheMenu) {
    // Out of bombs: the offer page, its button to the ad page, and no there back to the menu.
    SaveData d = saved();
    // An empty saved stock is all it takes: the run notices it within the next two frames and
    // opens the offer page by itself.
    d.MyBombNum = 0;
    ASSERT_TRUE(Save::instance->mSave(d));
    frames(2);
    ASSERT_TRUE(world.find("EndCanvas/NoBombPage")->activeInHierarchy());
    click("EndCanvas/NoBombPage/noBomb_Button");
    EXPECT_TRUE(world.find("EndCanvas/AdsPage")->activeInHierarchy());
    EXPECT_TRUE(gm->addBomb_WatchAds);
    click("EndCanvas/AdsPage/WatchAds_NO_Button_deadUI");
    EXPECT_EQ(leftFor(), "Menu_01");
    EXPECT_EQ(saved().MyBombNum, 0);
}

TEST_F(RunEnd, QuickTapsOnTheSkillButtonsBuyASkill) {
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        // Each round takes a different skill, because the first is still active in the second
        // round and would be refused.
        Bomb_skills& skill = finger ? prompts->BreakBomb_Skills : prompts->StackBomb_Skills;
        quickTap(finger ? "UICanvas/BreakBomb_Skill" : "UICanvas/StackBomb_Skill", finger);
        EXPECT_EQ(bc::Time::timeScale(), 0.f);
        EXPECT_TRUE(world.find("EndCanvas/SkillPage")->activeInHierarchy());
        quickTap("EndCanvas/SkillPage/YES_Button_BombSkillUI", finger);
        EXPECT_EQ(bc::Time::timeScale(), 1.f);
        EXPECT_TRUE(skill.CD_Unlock);
    }
}

TEST_F(RunEnd, ASkillBoughtWithMoneyLastsItsTimeAndIsRefusedWhileActive) {
    Bomb_skills& skill = prompts->StackBomb_Skills;
    // One second makes the numbers easy to follow: a wait of 0.1 s moves the bar by a tenth of its
    // range.
    skill.CD_Time = 1;
    const SaveData before = saved();
    // With less money than the price, yes would turn to the ad offer instead of buying.
    ASSERT_GE(before.Money, skill.money);
    click("UICanvas/StackBomb_Skill");
    EXPECT_EQ(bc::Time::timeScale(), 0.f);
    EXPECT_TRUE(world.find("EndCanvas/SkillPage")->activeInHierarchy());
    EXPECT_EQ(world.find("EndCanvas/SkillPage/money_skill_ui/Price")->getComponent<bc::UiText>()->text,
              std::to_string(skill.money));
    click("EndCanvas/SkillPage/YES_Button_BombSkillUI");
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    EXPECT_EQ(saved().Money, before.Money - skill.money);
    EXPECT_TRUE(skill.CD_Unlock);
    EXPECT_FALSE(gm->EndCanvas->activeSelf());

    // Asked for again while it is running, the skill must not open its page or pause the run.
    prompts->SkillButton(skill);
    EXPECT_FALSE(gm->EndCanvas->activeSelf()) << "refused while active";

    // Ten waits of 0.1 s; the bar's top margin after the first is 0.1.
    int waits = 0;
    float firstU = -1;
    UIfit* bar = skill.CD_UI.get();
    ASSERT_NE(bar, nullptr);
    float lastU = bar->U;
    for (int i = 0; i < 200 && skill.CD_Unlock; ++i) {
        frames(1);
        // Each change of the margin counts as one wait. The bar is looked at once per frame, so
        // the checks below allow one either side of ten.
        if (bar->U != lastU) {
            if (firstU < 0) firstU = bar->U;
            ++waits;
            lastU = bar->U;
        }
    }
    EXPECT_FALSE(skill.CD_Unlock);
    EXPECT_NEAR(firstU, 0.1f, 1e-4f);
    EXPECT_GE(waits, 9);
    EXPECT_LE(waits, 11);
}

// Short of money, the first yes only swaps the price for the ad offer and plays nothing. The
// second yes plays the ad, and the skill is granted by its reward with the 10 money left alone.
TEST_F(RunEnd, WithoutTheMoneyTheFirstYesOffersAnAdAndTheSecondPlaysIt) {
    SaveData d = saved();
    d.Money = 10;
    ASSERT_TRUE(Save::instance->mSave(d));
    Bomb_skills& skill = prompts->ReSizeBomb_Skills;
    frames(2);
    prompts->SkillButton(skill);
    prompts->YES_BombSkill();
    EXPECT_TRUE(prompts->ads_skill_ui->activeSelf());
    EXPECT_FALSE(prompts->money_skill_ui->activeSelf());
    EXPECT_FALSE(skill.CD_Unlock);
    EXPECT_EQ(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    prompts->YES_BombSkill();
    watchAd();
    EXPECT_TRUE(skill.CD_Unlock);
    EXPECT_EQ(saved().Money, 10) << "an ad costs no money";
}

TEST_F(RunEnd, NoToASkillReturnsToTheRun) {
    prompts->SkillButton(prompts->BreakBomb_Skills);
    prompts->NO_BombSkill();
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    EXPECT_FALSE(gm->EndCanvas->activeSelf());
    EXPECT_TRUE(gm->ControlCanvas->activeSelf());
    EXPECT_FALSE(prompts->BreakBomb_Skills.CD_Unlock);
}

}  // namespace

namespace {

// Each skill switches its flag on the player's bomb template while it lasts, never on the bombs
// enemies throw, and the next run starts with plain bombs.
TEST_F(RunEnd, SkillsWriteThePlayersBombTemplateOnly) {
    auto* launcher = gm->player->getComponent<BoomWeaponManager>();
    ASSERT_NE(launcher, nullptr);
    Boom_Normal* mine = launcher->boom->getComponent<Boom_Normal>();
    ASSERT_NE(mine, nullptr);
    // The enemy's bomb is a separate template. If both pointers led to the same object, the checks
    // on the enemy's flag would prove nothing.
    Boom_Normal* enemy = bc::TemplateLibrary::get().find("EnemyBomb")->getComponent<Boom_Normal>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(mine, enemy);
    // Pairs a skill with the flag it should switch. Pointers to members let one loop cover all
    // three pairs.
    struct Case {
        Bomb_skills UI_Manager::*skill;
        bool Boom_Normal::*flag;
    };
    const Case cases[] = {{&UI_Manager::StackBomb_Skills, &Boom_Normal::stick},
                          {&UI_Manager::BreakBomb_Skills, &Boom_Normal::Breaks},
                          {&UI_Manager::ReSizeBomb_Skills, &Boom_Normal::ResizeBomb}};
    for (const Case& c : cases) {
        Bomb_skills& skill = prompts->*c.skill;
        skill.CD_Time = 0.5f;
        // Grants the skill directly, past the money and the ad, since only its effect matters
        // here.
        prompts->Grant(skill);
        frames(1);
        EXPECT_TRUE(mine->*c.flag);
        EXPECT_FALSE(enemy->*c.flag);
        frames(40);
        EXPECT_FALSE(skill.CD_Unlock);
        EXPECT_FALSE(mine->*c.flag) << "off again when the time is up";
    }
    // Its time is still the 0.5 s set in the loop and only a couple of frames pass, so the flag
    // must be cleared by leaving the run and not by the skill running out.
    prompts->Grant(prompts->StackBomb_Skills);
    frames(1);
    ASSERT_TRUE(mine->stick);
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    frames(1);
    EXPECT_FALSE(mine->stick) << "a skill does not outlive its run";
}

}  // namespace

namespace {

// This button only turns the page. Nothing is paid yet, so unlike after a payout the buttons stay
// live for the answer on the next page.
TEST_F(RunEnd, TheVictoryRewardButtonOpensTheOfferPage) {
    gm->GameSuccess = true;
    gm->EndCanvas->setActive(true);
    gm->UI_Manager->now_uiitem(gm->UI_Manager->uI_Items[2].get());
    frames(1);
    click("EndCanvas/WinPage/Reward_Button");
    EXPECT_TRUE(world.find("EndCanvas/AdsPage")->activeInHierarchy());
    EXPECT_TRUE(prompts->Reward_Button->interactable) << "a page change leaves the buttons live";
}

// The ad's screen outlives the run's scene, so its reward comes back when the prompts that asked
// for it no longer exist. It must neither pay nor fault.
TEST_F(RunEnd, ARewardArrivingAfterTheRunSceneWentDoesNothing) {
    gm->GameSuccess = true;
    const SaveData before = saved();
    prompts->WatchAds_YES();
    // Without an ad showing at this point, the unchanged money below would prove nothing.
    ASSERT_NE(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    const uint64_t faults = world.faultCount();
    watchAd();
    EXPECT_EQ(saved().Money, before.Money);
    EXPECT_EQ(world.faultCount(), faults);
}

}  // namespace
