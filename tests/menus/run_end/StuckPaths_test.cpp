// The four ways a run used to trap its player, played with presses and keys from a save.
#include <string>

#include "menus/run_end/RunEndFixture.hpp"
#include "characters/CharacterControl.hpp"
#include "run/RunWayOn.hpp"

namespace {

struct StuckPaths : runend::RunEnd {
    void fromSave(int money, int bombs) {
        SaveData d = saved();
        d.Money = money;
        d.MyBombNum = bombs;
        if (!d.collectionItems_tatol.empty()) d.collectionItems_tatol.front().youHave = bombs;
        ASSERT_TRUE(Save::instance->mSave(d));
        frames(2);
    }
    bool heroPlays() {
        return gm->player->activeSelf() && gm->ControlCanvas->activeSelf() && !gm->EndCanvas->activeSelf();
    }
    void untilEndShown() {
        for (int i = 0; i < 600 && !gm->endShown(); ++i) frames(1);
        ASSERT_TRUE(gm->endShown());
    }
};

TEST_F(StuckPaths, TheSkillButtonsDoNotAnswerThroughTheOutOfBombsPage) {
    fromSave(1000, 0);
    ASSERT_TRUE(shown("EndCanvas/NoBombPage"));
    click("UICanvas/StackBomb_Skill");
    EXPECT_TRUE(shown("EndCanvas/NoBombPage")) << "the page took the press";
    EXPECT_FALSE(shown("EndCanvas/SkillPage"));
    EXPECT_EQ(saved().Money, 1000);
    // The page's own way on: bombs for an ad, and the hero is back.
    click("EndCanvas/NoBombPage/noBomb_Button");
    click("EndCanvas/AdsPage/WatchAds_YES_Button_deadUI");
    watchAd();
    EXPECT_EQ(saved().MyBombNum, 50);
    EXPECT_TRUE(heroPlays());
}

TEST_F(StuckPaths, TheHeroDyingUnderTheSkillAdPromptGetsTheDeathPage) {
    fromSave(10, 100);
    click("UICanvas/StackBomb_Skill");
    click("EndCanvas/SkillPage/YES_Button_BombSkillUI");
    ASSERT_TRUE(shown("EndCanvas/SkillPage/ads_skill_ui")) << "the ad variant, the game running";
    press("f8");  // the test level's key that takes the hero's hit points to 0
    untilEndShown();
    EXPECT_TRUE(shown("EndCanvas/DeadPage"));
    EXPECT_FALSE(shown("EndCanvas/SkillPage"));
    EXPECT_NE(runWayOn(*gm), WayOn::None);
    click("EndCanvas/DeadPage/dead_Button");
    EXPECT_EQ(leftFor(), "Menu_01");
}

TEST_F(StuckPaths, TheBossDyingWhileTheRunWaitsForBombsPaysTheVictory) {
    // The test level has no boss: a stand-in that the last bomb of the stock brings down.
    auto* boss = world.createObject("StandInBoss")->addComponent<CharacterControl>();
    boss->RunEnable = false;
    boss->HP_MAX = 1;
    boss->HP_NOW(1);
    gm->Boss = boss;
    fromSave(1000, 0);
    ASSERT_TRUE(shown("EndCanvas/NoBombPage"));
    boss->HP_NOW(0);
    untilEndShown();
    EXPECT_TRUE(shown("EndCanvas/WinPage"));
    click("EndCanvas/WinPage/Reward_Button");
    ASSERT_TRUE(shown("EndCanvas/AdsPage/WatchADS_MoneyX2")) << "the victory's offer, not bombs";
    click("EndCanvas/AdsPage/WatchAds_NO_Button_deadUI");
    EXPECT_EQ(leftFor(), "Menu_01");
    EXPECT_EQ(saved().Money, 1040) << "the victory's money";
    EXPECT_EQ(saved().MyBombNum, 6) << "and its bombs";
}

TEST_F(StuckPaths, AWinWhileWritesFailSaysSoAndLetsThePlayerLeave) {
    auto* boss = world.createObject("StandInBoss")->addComponent<CharacterControl>();
    boss->RunEnable = false;
    boss->HP_MAX = 1;
    boss->HP_NOW(1);
    gm->Boss = boss;
    fromSave(1000, 100);
    boss->HP_NOW(0);
    untilEndShown();
    failWrites = true;
    click("EndCanvas/WinPage/Reward_Button");
    click("EndCanvas/AdsPage/WatchAds_YES_Button_deadUI");
    watchAd();
    // The watched ad paid (in memory), and the page says it is not saved.
    EXPECT_EQ(saved().Money, 1080);
    EXPECT_TRUE(shown("EndCanvas/SaveNote"));
    EXPECT_EQ(world.scenes().activeSceneName(), "PlayTest");
    click("EndCanvas/AdsPage/WatchAds_NO_Button_deadUI");
    EXPECT_EQ(leftFor(), "Menu_01");
    EXPECT_EQ(saved().Money, 1080) << "paid once";
}

}  // namespace
