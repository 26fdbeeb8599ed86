/*
 * Plays the end of a run through the prompts of UI_Manager and checks what reaches the save, the
 * time scale and the active scene. Payout tests set the outcome flags on GameManager, answer the
 * ad offer with WatchAds_YES or WatchAds_NO, let the simulated ad finish where one plays, and
 * compare the save before and after. Skill tests go through the skill page or call Grant, then
 * watch the skill's timer and the flags on the player's bomb template. The rule running through
 * the payouts is that a run pays at most once, whichever buttons are pressed and whenever the
 * reward arrives.
 */
#include <limits>

#include "menus/run_end/RunEndFixture.hpp"

namespace {

using runend::RunEnd;

struct PayoutCase {
    const char* what;
    bool won, bombOffer, watch;
    int money, bombs;  // added to the saved values
    bool toMenu;
};

// The fixture's run is worth 40 money and 6 bonus bombs. A watched ad raises the money multiplier
// by one, from 1 to 2 after a win (80) and from 0 to 1 after a death (40), while the 6 bombs are
// never doubled. The bomb offer ignores the run's worth and gives a flat 50.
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
    // Cases compare differences against this copy, so they do not depend on what the save held at
    // the start.
    const SaveData before = saved();
    gm->GameSuccess = c.won;
    gm->addBomb_WatchAds = c.bombOffer;
    // A scale other than 1 shows that each answer really restores normal time, rather than finding
    // it already there.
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
    // The bomb count is kept in three places: MyBombNum, the first saved collection entry and the
    // first entry of the live CollectionManager. A payout has to move them together.
    EXPECT_EQ(after.collectionItems_tatol.front().youHave, after.MyBombNum);
    EXPECT_EQ(CollectionManager::instance->collectionItems_Total.front().youHave, after.MyBombNum);
    EXPECT_EQ(bc::Time::timeScale(), 1.f) << "every way back to the menu, and back to the run";
    // leftFor gives up after 120 frames and returns the scene still active, so a run that
    // continues reads as PlayTest.
    EXPECT_EQ(leftFor(), c.toMenu ? "Menu_01" : "PlayTest");
}

// The what text becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(RunEnd, Payouts, ::testing::ValuesIn(kPayouts),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RunEnd, APayoutThatCannotBeSavedSaysSoOnThePageAndLetsThePlayerLeave) {
    gm->GameSuccess = true;
    const SaveData before = saved();
    // From here the rename hook still counts the write but refuses it, so the payout lives in
    // memory alone.
    failWrites = true;
    prompts->WatchAds_NO();
    // Credited in memory, once; the page says it is not saved, and the buttons stay.
    EXPECT_EQ(saved().Money - before.Money, 40);
    EXPECT_EQ(saved().MyBombNum - before.MyBombNum, 6);
    EXPECT_EQ(CollectionManager::instance->collectionItems_Total.front().youHave, saved().MyBombNum);
    EXPECT_TRUE(logged("could not be saved yet"));
    ASSERT_NE(prompts->saveNote_ui.get(), nullptr);
    EXPECT_TRUE(prompts->saveNote_ui->activeSelf());
    EXPECT_TRUE(prompts->WatchAds_NO_Button_deadUI->interactable);
    frames(2);
    EXPECT_EQ(world.scenes().activeSceneName(), "PlayTest");
    // Either answer now leaves, and pays nothing more.
    prompts->WatchAds_YES();
    EXPECT_EQ(world.findFirst<bc::SimulatedAdScreen>(), nullptr) << "no second ad for a paid run";
    EXPECT_EQ(leftFor(), "Menu_01");
    EXPECT_EQ(saved().Money - before.Money, 40);
    // The file catches up at the next write that succeeds.
    failWrites = false;
    ASSERT_TRUE(Save::instance->mSave(saved()));
    // Dropping the cache makes the next saved() read the file, which proves the credit was written
    // and not just remembered.
    SaveByJson::forgetCache();
    EXPECT_EQ(saved().Money - before.Money, 40);
    EXPECT_EQ(saved().MyBombNum - before.MyBombNum, 6);
}

TEST_F(RunEnd, PayoutsStopAtTheTopOfTheRange) {
    constexpr int top = std::numeric_limits<int>::max();
    SaveData d = saved();
    // Room for 10 money and 2 bombs, less than the payout brings: 2 + 6 bonus bombs would pass the
    // limit by 4, so both totals must stop at top instead of wrapping negative.
    d.Money = top - 10;
    d.MyBombNum = top - 2;
    ASSERT_TRUE(Save::instance->mSave(d));
    gm->money = top;  // doubled, it would not fit an int either
    // Reaching the limit still counts as a successful payout, so the call returns true.
    ASSERT_TRUE(prompts->RunPayout(2));
    EXPECT_EQ(saved().Money, top);
    EXPECT_EQ(saved().MyBombNum, top);
    EXPECT_EQ(saved().collectionItems_tatol.front().youHave, top);
    ASSERT_TRUE(prompts->BombReward());
    EXPECT_EQ(saved().MyBombNum, top) << "the fifty ad bombs as well";
}

TEST_F(RunEnd, ADoubleTapPaysOnceAndTheButtonsStopAnswering) {
    gm->GameSuccess = true;
    const SaveData before = saved();
    prompts->WatchAds_NO();
    prompts->WatchAds_NO();
    // The No has already settled the run, so a late Yes must neither pay nor cause another write.
    prompts->WatchAds_YES();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(saved().Money - before.Money, 40);
    // Buttons of other pages are checked too, because any of them could otherwise answer a tap
    // during the transition. dead_Button is held as an object, hence the component lookup.
    for (bc::UiButton* b :
         {prompts->WatchAds_NO_Button_deadUI.get(), prompts->WatchAds_YES_Button_deadUI.get(),
          prompts->Reward_Button.get(), prompts->noBomb_Button.get(),
          prompts->dead_Button->getComponent<bc::UiButton>()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->interactable) << b->gameObject().name();
    }
}

TEST_F(RunEnd, AnAdRewardAfterTheNoButtonPaysNothingMore) {
    gm->GameSuccess = true;
    frames(2);
    const SaveData before = saved();
    prompts->WatchAds_YES();
    // This pays the plain 40 at once. When the ad then ends, its reward finds the run already
    // paid; adding the doubled amount would show up as more than 40 and a second write.
    prompts->WatchAds_NO();  // while the ad plays
    watchAd();
    EXPECT_EQ(saved().Money - before.Money, 40);
    EXPECT_EQ(writes, 1);
}

TEST_F(RunEnd, TheRewardPaysForTheOfferOnScreenWhenYesWasPressed) {
    frames(2);
    gm->addBomb_WatchAds = true;
    const SaveData before = saved();
    prompts->WatchAds_YES();
    // The flags now describe a win. If the reward read them on arrival it would pay 80 money, but
    // the offer was fixed when Yes was pressed, so it gives 50 bombs.
    gm->addBomb_WatchAds = false;
    gm->GameSuccess = true;
    watchAd();
    EXPECT_EQ(saved().MyBombNum - before.MyBombNum, 50);
    EXPECT_EQ(saved().Money, before.Money);
}

TEST_F(RunEnd, NoAdReadyMeansNothingHappens) {
    sim->settings().failLoads = true;
    // A new request made after failLoads is set, followed by two frames, lets the failed load take
    // effect before the offer is opened.
    AdmobAdsManager::instance->RequestRewardAd();
    frames(2);
    gm->GameSuccess = true;
    const SaveData before = saved();
    gm->EndCanvas->setActive(true);
    gm->UI_Manager->now_uiitem(gm->UI_Manager->uI_Items[2].get());
    frames(1);
    click("EndCanvas/WinPage/Reward_Button");  // the victory's offer of an ad
    bc::UiText* offer = nullptr;
    // More than one page may carry a notice, so the one that is active now is the one the player
    // can see.
    for (NoAdNotice* n : world.findAll<NoAdNotice>())
        if (n->isActiveAndEnabled()) offer = n->gameObject().getComponent<bc::UiText>();
    ASSERT_NE(offer, nullptr) << "the offer on screen can say that no ad is ready";
    const std::string own = offer->text;
    click("EndCanvas/AdsPage/WatchAds_YES_Button_deadUI");
    frames(10);
    EXPECT_EQ(saved().Money, before.Money);
    EXPECT_EQ(world.scenes().activeSceneName(), "PlayTest");
    EXPECT_EQ(offer->text, "NO AD READY, TRY LATER") << "the offer says why nothing happened";
    // The message is temporary: after these frames the offer must show its own text again.
    frames(120);
    EXPECT_EQ(offer->text, own);
}

TEST_F(RunEnd, TheEndScreenButtonsReachThePagesAndTheMenu) {
    // Out of bombs: the offer page, its button to the ad page, and no there back to the menu.
    SaveData d = saved();
    // With no bombs in the save, the run itself brings up the offer page within the next two
    // frames.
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
    // The two passes buy different skills, since the one bought by mouse may still be active in
    // the second pass and would be refused.
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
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
    // One second keeps the wait short and makes the bar easy to predict: a 0.1 s wait is a tenth
    // of the time, so U moves to 0.1.
    skill.CD_Time = 1;
    const SaveData before = saved();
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

    prompts->SkillButton(skill);
    EXPECT_FALSE(gm->EndCanvas->activeSelf()) << "refused while active";

    // Ten waits of 0.1 s; the bar's top margin after the first is 0.1.
    int waits = 0;
    // Negative means no change of the bar has been seen yet.
    float firstU = -1;
    UIfit* bar = skill.CD_UI.get();
    ASSERT_NE(bar, nullptr);
    float lastU = bar->U;
    // Ends when the skill runs out; the 200 frames only keep a timer that never finishes from
    // hanging the test.
    for (int i = 0; i < 200 && skill.CD_Unlock; ++i) {
        frames(1);
        if (bar->U != lastU) {
            if (firstU < 0) firstU = bar->U;
            ++waits;
            lastU = bar->U;
        }
    }
    EXPECT_FALSE(skill.CD_Unlock);
    EXPECT_NEAR(firstU, 0.1f, 1e-4f);
    // Waits are counted from changes of U seen between frames, so one more or less than ten is
    // accepted.
    EXPECT_GE(waits, 9);
    EXPECT_LE(waits, 11);
}

TEST_F(RunEnd, WithoutTheMoneyTheFirstYesOffersAnAdAndTheSecondPlaysIt) {
    SaveData d = saved();
    // Must stay below the skill's price, or the first Yes would simply buy it.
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
    // The first Yes only swapped the price for the ad offer; this one starts the ad, and the skill
    // is granted once it has been watched.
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
    Boom_Normal* enemy = bc::TemplateLibrary::get().find("EnemyBomb")->getComponent<Boom_Normal>();
    ASSERT_NE(enemy, nullptr);
    // Were both the same template, the enemy check below could not tell whose bombs a skill
    // changes.
    ASSERT_NE(mine, enemy);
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
        // Grant starts the skill directly, without the page, the price or an ad.
        prompts->Grant(skill);
        frames(1);
        EXPECT_TRUE(mine->*c.flag);
        EXPECT_FALSE(enemy->*c.flag);
        frames(40);
        EXPECT_FALSE(skill.CD_Unlock);
        EXPECT_FALSE(mine->*c.flag) << "off again when the time is up";
    }
    prompts->Grant(prompts->StackBomb_Skills);
    frames(1);
    ASSERT_TRUE(mine->stick);
    // The scene changes while the skill is still running, so its timer cannot be what clears the
    // flag. The template is read after the load and therefore has to outlive the run scene.
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    frames(1);
    EXPECT_FALSE(mine->stick) << "a skill does not outlive its run";
}

}  // namespace

namespace {

TEST_F(RunEnd, TheVictoryRewardButtonOpensTheOfferPage) {
    gm->GameSuccess = true;
    gm->EndCanvas->setActive(true);
    // Entry 2 of uI_Items is the victory page, which holds the button clicked below.
    gm->UI_Manager->now_uiitem(gm->UI_Manager->uI_Items[2].get());
    frames(1);
    click("EndCanvas/WinPage/Reward_Button");
    EXPECT_TRUE(world.find("EndCanvas/AdsPage")->activeInHierarchy());
    EXPECT_TRUE(prompts->Reward_Button->interactable) << "a page change leaves the buttons live";
}

TEST_F(RunEnd, ARewardArrivingAfterTheRunSceneWentDoesNothing) {
    gm->GameSuccess = true;
    const SaveData before = saved();
    prompts->WatchAds_YES();
    ASSERT_NE(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    // The ad screen survives the scene change, so its reward arrives when the run that asked for
    // it is gone. It must neither pay nor raise a fault.
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    const uint64_t faults = world.faultCount();
    watchAd();
    EXPECT_EQ(saved().Money, before.Money);
    EXPECT_EQ(world.faultCount(), faults);
}

}  // namespace
