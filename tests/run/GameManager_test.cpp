/*
 * Drives a GameManager through a whole run without a real level: magazine refills, the stop when
 * the bomb stock runs out, death, victory, end pages, HUD labels, screen effects and the boss bar.
 * Each fixture test calls build() first, then changes the player, the stock or a boss and steps
 * the world, because the manager picks changes up in its own frame step. The reward and timer
 * suites need no world, as they check plain arithmetic. Frame counts stand for time at 60 frames a
 * second, and once slow motion starts, frames and game time no longer agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/AudioManager.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "platform/audio/AudioSource.hpp"
#include "run/RunFixture.hpp"

using runtest::RunFixture;

namespace {

struct RewardCase {
    int thrown, bombs;
};
class RewardBombs : public ::testing::TestWithParam<RewardCase> {};

// Integer division drops the half before one is added: 3 thrown gives 3 / 2 + 1 = 2, and 10 gives
// 6. A run without a throw still earns one bomb.
TEST_P(RewardBombs, HalfTheThrownBombsRoundedDownPlusOne) {
    GameManager gm;
    gm.PlayerFireBombNum = GetParam().thrown;
    EXPECT_EQ(gm.GetRewardBombNum(), GetParam().bombs);
}
INSTANTIATE_TEST_SUITE_P(Thrown, RewardBombs,
                         ::testing::Values(RewardCase{0, 1}, RewardCase{1, 1}, RewardCase{2, 2},
                                           RewardCase{3, 2}, RewardCase{10, 6}));

struct TimerCase {
    int seconds;
    const char* text;
};
class TimerText : public ::testing::TestWithParam<TimerCase> {};

// Only seconds carry into minutes. 3600 s reads as 60 minutes and 6000 s as 100, so the middle
// field can grow to three digits and the hours never leave 00.
TEST_P(TimerText, HoursStayZeroAndMinutesDoNotWrap) {
    EXPECT_EQ(GameManager::timerToTimerStr(GetParam().seconds), GetParam().text);
}
// The names come from the seconds, as in "s65", so two cases with the same seconds would clash.
INSTANTIATE_TEST_SUITE_P(Seconds, TimerText,
                         ::testing::Values(TimerCase{5, "00:00:05"}, TimerCase{65, "00:01:05"},
                                           TimerCase{600, "00:10:00"}, TimerCase{3600, "00:60:00"},
                                           TimerCase{6000, "00:100:00"}),
                         [](const auto& i) { return "s" + std::to_string(i.param.seconds); });

TEST_F(RunFixture, FirstFrameFillsTheMagazineAndShowsTheHudOnly) {
    build();
    // Opened by hand, so that the check below proves the first frame closes it.
    endCanvas->setActive(true);
    frames(1);
    EXPECT_EQ(gm->BombNum_Now, 3);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(endCanvas->activeSelf());
    EXPECT_EQ(currentPage(), 0);
}

// The refill begins at an empty magazine, then runs until the magazine is full. One bomb left must
// hold it back.
TEST_F(RunFixture, RefillStartsOnlyWhenEmptyAndAddsOneBombPerInterval) {
    build();
    frames(1);
    gm->BombNum_Now = 1;
    // Sixty frames are four refill intervals, long enough for a wrongly started refill to show.
    frames(60);
    EXPECT_EQ(gm->BombNum_Now, 1) << "no refill while a bomb is left";
    EXPECT_FALSE(gm->resetBomb);

    gm->BombNum_Now = 0;
    std::vector<int> gaps;
    // Starts at the emptied magazine's count, so the first gap measures the wait from empty to the
    // first bomb.
    int last = 0, sinceChange = 0;
    // Three bombs need about 45 frames. The rest of the 200 would expose a fourth bomb as an extra
    // gap.
    for (int f = 0; f < 200; ++f) {
        world.step();
        ++sinceChange;
        if (gm->BombNum_Now != last) {
            EXPECT_EQ(gm->BombNum_Now, last + 1);
            last = gm->BombNum_Now;
            gaps.push_back(sinceChange);
            sinceChange = 0;
        }
    }
    ASSERT_EQ(gaps.size(), 3u) << "full after exactly BombNum_MAX intervals";
    // At 60 frames a second 0.25 s is 15 frames. The tolerance of one allows for rounding to whole
    // frames.
    for (int g : gaps) EXPECT_NEAR(g, 15, 1) << "0.25 s a bomb";
    EXPECT_EQ(gm->BombNum_Now, 3);
    EXPECT_FALSE(gm->resetBomb);
}

TEST_F(RunFixture, RunBegunWithAnEmptyStockStopsAndResumesWhenBombsArrive) {
    build(0);
    auto* audio = world.createObject("AudioManager")->addComponent<AudioManager>();
    // The footstep must be playing before the stop, or the later silence would prove nothing.
    audio->Play_FootClip();
    ASSERT_TRUE(audio->footSource && audio->footSource->isPlaying());
    frames(1);
    EXPECT_TRUE(gm->addBomb_WatchAds);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_TRUE(endCanvas->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(currentPage(), 4) << "the out-of-bombs page";
    EXPECT_FALSE(audio->footSource->isPlaying()) << "the footstep stops with the player";

    // Three seconds pass while the run is stopped. A timer that still counted would be past 1 by
    // then.
    frames(180);
    const int stoppedAt = gm->time;
    EXPECT_LE(stoppedAt, 1);
    // Bombs arriving in the stock are enough to resume: the next frame brings back the player and
    // the controls, closes the end screen and returns to page 0.
    setStock(5);
    frames(1);
    EXPECT_FALSE(gm->addBomb_WatchAds);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_FALSE(endCanvas->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(currentPage(), 0);
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    frames(180);
    // Three seconds, less the part of a second the timer needs to start again.
    EXPECT_GE(gm->time, stoppedAt + 2) << "the timer counts again from the return";
    EXPECT_LE(gm->time, stoppedAt + 3);
}

// The stop acts on the change to an empty stock, not on each frame the stock is empty. Repeating
// it would drag the player back to page 4 from whatever page they had opened.
TEST_F(RunFixture, StockRunningOutMidRunStopsOnce) {
    build();
    frames(30);
    setStock(0);
    frames(1);
    EXPECT_TRUE(gm->addBomb_WatchAds);
    EXPECT_EQ(currentPage(), 4);
    ui->now_uiitem(pages[1]);  // the player moves on to the offer
    frames(10);
    EXPECT_EQ(currentPage(), 1) << "the stop is not repeated while the stock stays empty";
}

TEST_F(RunFixture, PlayerAtZeroHitPointsButActiveIsNotYetDead) {
    build();
    frames(1);
    // Writes the field directly and steps no frame, so the hit points are zero while the object is
    // still active. PlayerDead() must ask for both conditions before it starts the slow motion and
    // hides the HUD.
    player->_hp_now = 0;  // before its own step hides it
    gm->PlayerDead();
    EXPECT_FALSE(gm->TimeBack);
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    EXPECT_TRUE(hud->activeSelf());
    player->gameObject().setActive(false);
    gm->PlayerDead();
    EXPECT_TRUE(gm->TimeBack);
    EXPECT_LT(bc::Time::timeScale(), 0.05f);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
}

// The first frame at time scale 1 after a death, from the easing itself: scale_k = 1 - 0.99 * 0.992^k
// until it passes 0.95.
TEST_F(RunFixture, SlowMotionReachesNormalSpeedOnTheFrameTheEasingGives) {
    build();
    frames(1);
    // Solves 0.99 * 0.992^k = 0.05 for k, which gives about 371.7, and rounds up to the first
    // whole frame past the threshold. Changing the easing rate, the starting scale or the
    // threshold changes this number.
    const int expected = int(std::ceil(std::log(0.05 / 0.99) / std::log(1 - 0.008)));
    ASSERT_EQ(expected, 372);
    player->HP_NOW(0);
    int frame = 0;
    // Steps before it tests, because the time scale can still be 1 when the player has only just
    // been killed and a plain while loop could end at once.
    do {
        world.step();
        ++frame;
    } while (bc::Time::timeScale() < 1.f && frame < 1000);
    EXPECT_EQ(frame, expected);
    EXPECT_TRUE(endCanvas->activeSelf()) << "shown while the time scale was still rising";
}

TEST_F(RunFixture, EndScreenOpensAfterSevenTenthsOfGameTime) {
    build();
    frames(1);
    player->HP_NOW(0);
    // Negative means not taken yet. The clock is read after the first step following the death,
    // which is where the delay is measured from.
    double scaledAtDeath = -1;
    // At normal speed 0.7 s would be 42 frames, but the delay runs in slowed game time and takes
    // more. The limit of 600 keeps a screen that never opens from hanging the test.
    for (int f = 0; f < 600 && !endCanvas->activeSelf(); ++f) {
        world.step();
        if (scaledAtDeath < 0) scaledAtDeath = world.time().time;
    }
    ASSERT_TRUE(endCanvas->activeSelf());
    EXPECT_NEAR(world.time().time - scaledAtDeath, 0.7, 0.03);
    EXPECT_EQ(currentPage(), 0) << "the death page";
    EXPECT_FALSE(gm->GameSuccess);
}

struct DeathOrder {
    bool bossFirst;
};
// RunFixture is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class EndOfRun : public RunFixture, public ::testing::WithParamInterface<DeathOrder> {};

// Either death starts the end of the run, and the other may follow while the end screen is still
// pending. The second must not schedule it again, yet a dead boss still has to count as a victory,
// even when the player died first.
TEST_P(EndOfRun, BothDeathsInEitherOrderScheduleTheEndScreenOnce) {
    build();
    bc::GameObject* b = world.createObject("Boss");
    auto* boss = b->addComponent<CharacterControl>();
    boss->RunEnable = false;
    boss->kind = CharacterControl::ENEMY;
    boss->Boss = true;
    boss->HP_MAX = 10;
    boss->HP_NOW(10);
    frames(2);
    // The manager finds the boss by itself during the two frames above. Without that link its
    // death would not be noticed.
    ASSERT_EQ(gm->Boss.get(), boss);

    CharacterControl* first = GetParam().bossFirst ? boss : player;
    CharacterControl* second = GetParam().bossFirst ? player : boss;
    first->HP_NOW(0);
    // Twenty frames are at most a third of a second, so the second death falls inside the 0.7 s
    // delay of the first.
    frames(20);
    second->HP_NOW(0);
    int shown = 0;
    // Runs far beyond both the delay and the 372 frames of easing, so a late second opening is
    // caught and the time scale is back at 1.
    for (int f = 0; f < 900; ++f) {
        world.step();
        if (endCanvas->activeSelf()) {
            ++shown;
            endCanvas->setActive(false);  // a second schedule would open it again
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(gm->GameSuccess) << "the boss is dead, whoever died first";
    EXPECT_EQ(currentPage(), 2) << "the victory page";
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
}
INSTANTIATE_TEST_SUITE_P(Order, EndOfRun, ::testing::Values(DeathOrder{false}, DeathOrder{true}),
                         [](const auto& i) { return i.param.bossFirst ? "BossFirst" : "PlayerFirst"; });

// The first two fields are the state forced on the manager, the last three the offer expected to
// show. Exactly one offer is true in each case below.
struct OfferCase {
    bool waitingForBombs, won;
    bool stoneToMoney, moneyX2, addBomb;
};
class Offers : public RunFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, OneOfferShowsForTheStateOfTheRun) {
    build();
    bc::GameObject* stoneToMoney = world.createObject("StoneToMoney", endCanvas);
    bc::GameObject* moneyX2 = world.createObject("MoneyX2", endCanvas);
    bc::GameObject* addBomb = world.createObject("AddBomb", endCanvas);
    gm->WatchADS_StoneToMoney = stoneToMoney;
    gm->WatchADS_MoneyX2 = moneyX2;
    gm->WatchADS_AddBomb = addBomb;
    frames(1);
    gm->addBomb_WatchAds = GetParam().waitingForBombs;
    gm->GameSuccess = GetParam().won;
    world.step();
    EXPECT_EQ(stoneToMoney->activeSelf(), GetParam().stoneToMoney);
    EXPECT_EQ(moneyX2->activeSelf(), GetParam().moneyX2);
    EXPECT_EQ(addBomb->activeSelf(), GetParam().addBomb);
}
// Waiting for bombs outranks winning: with both set, the bomb offer shows and the doubled money
// does not. Without either, the stone offer is the default.
INSTANTIATE_TEST_SUITE_P(States, Offers,
                         ::testing::Values(OfferCase{false, false, true, false, false},
                                           OfferCase{false, true, false, true, false},
                                           OfferCase{true, false, false, false, true},
                                           OfferCase{true, true, false, false, true}),
                         [](const auto& i) {
                             return std::string(i.param.waitingForBombs ? "Waiting" : "Playing") +
                                    (i.param.won ? "Won" : "NotWon");
                         });

TEST_F(RunFixture, EndPagesOutOfRangeOrWithoutAManagerAreSkipped) {
    build();
    // Three pages leave the indices 0 to 2, so the stop's request for page 4 falls outside the
    // list. The stop itself must still take effect.
    ui->uI_Items.resize(3);  // no page 4
    setStock(0);
    frames(1);
    EXPECT_TRUE(gm->addBomb_WatchAds);
    EXPECT_EQ(currentPage(), 0) << "the page stays; nothing is read past the list";
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(RunFixture, VictoryWithoutAnEndScreenManagerStillEndsTheRun) {
    build();
    // With no page manager there is no victory page to choose, but the end canvas must still open
    // and the win must still be recorded.
    gm->UI_Manager.reset();
    bc::GameObject* b = world.createObject("Boss");
    auto* boss = b->addComponent<CharacterControl>();
    boss->RunEnable = false;
    boss->Boss = true;
    boss->HP_MAX = 1;
    boss->HP_NOW(1);
    frames(2);
    boss->HP_NOW(0);
    frames(120);
    EXPECT_TRUE(gm->GameSuccess);
    EXPECT_TRUE(endCanvas->activeSelf());
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(RunFixture, HudLabelsFollowTheRun) {
    // A stock of 42 differs from the magazine of 3, so a mix-up of the two bomb labels would show.
    build(42);
    auto label = [&](const char* name) { return world.createObject(name, hud)->addComponent<bc::UiText>(); };
    gm->HP_Text = label("HP");
    gm->BOMB_Text = label("BOMB");
    gm->TIMER_Text = label("TIMER");
    gm->MyBomb_Text = label("MyBomb");
    frames(1);
    EXPECT_EQ(gm->HP_Text->text, "3");
    EXPECT_EQ(gm->BOMB_Text->text, "3");
    EXPECT_EQ(gm->MyBomb_Text->text, "42");
    // 65 seconds of frames plus five spare, so the timer has surely turned to 65 but is far from
    // 66.
    frames(65 * 60 + 5);
    EXPECT_EQ(gm->TIMER_Text->text, "00:01:05");
    player->HP_NOW(2);
    setStock(41);
    frames(1);
    EXPECT_EQ(gm->HP_Text->text, "2");
    EXPECT_EQ(gm->MyBomb_Text->text, "41");
}

TEST_F(RunFixture, ScreenEffectsEaseBackToRest) {
    build();
    bc::GameObject* cam = world.createObject("Camera");
    gm->postSetting = cam->addComponent<bc::PostSettings>();
    gm->digitalGlitch = cam->addComponent<bc::DigitalGlitch>();
    gm->analogGlitch = cam->addComponent<bc::AnalogGlitch>();
    // Set before the first frame, because the manager records the value it finds there as the rest
    // value to ease back to.
    gm->postSetting->colorShift = 0.1f;
    frames(1);
    EXPECT_FLOAT_EQ(gm->postSettingColorsShiftAmount_Pre, 0.1f);
    gm->postSetting->colorShift = 0.9f;  // an explosion
    gm->digitalGlitch->intensity = 0.4f;
    gm->analogGlitch->colorDrift = 0.4f;
    world.step();
    // One step covers 30 percent of the way to rest: 0.9 - 0.8 * 0.3 = 0.66. The digital glitch
    // loses a tenth instead, from 0.4 to 0.36, and rests at zero.
    EXPECT_NEAR(gm->postSetting->colorShift, 0.9f - 0.8f * 0.3f, 1e-5);
    EXPECT_NEAR(gm->digitalGlitch->intensity, 0.36f, 1e-5);
    frames(120);
    EXPECT_NEAR(gm->postSetting->colorShift, 0.1f, 1e-3);
    EXPECT_NEAR(gm->analogGlitch->colorDrift, 0, 1e-3);
}

// Right input sends both layers towards minus their travel and tilts the camera the other way;
// once the input stops the push dies away and the layers stay where they got to.
TEST_F(RunFixture, RunningRightMovesTheParallaxLayersAndTiltsTheCamera) {
    build();
    bc::GameObject* rig = world.createObject("CameraRig");
    world.createObject("CameraFollow")->addComponent<CameraFollow>()->Pos = rig;
    gm->BG_UP_02 = world.createObject("BG_UP_02", rig);
    gm->BG_UP_03 = world.createObject("BG_UP_03", rig);
    frames(1);
    EXPECT_FLOAT_EQ(gm->BG_UP_02_X_TARGERPOS, 0.42f);
    EXPECT_FLOAT_EQ(gm->BG_UP_03_MOVE_RATE, 0.023f);
    player->MoveRight = true;
    frames(600);
    EXPECT_EQ(gm->dir, -1);
    EXPECT_NEAR(gm->BG_UP_02->transform().localPosition().x, -0.42f, 0.01f);
    EXPECT_NEAR(gm->BG_UP_03->transform().localPosition().x, -0.39f, 0.01f);
    const float tilt = rig->transform().eulerAngles().z;
    // Euler angles are read here as 0 to 360, so a small negative lean appears as a large angle:
    // 359 becomes -1 before the comparison.
    EXPECT_LT(tilt > 180 ? tilt - 360 : tilt, -0.5f) << "leaning against the run";
    player->MoveRight = false;
    frames(600);
    EXPECT_LT(gm->_BG_UP_02_MOVE_RATE, 0.0001f);
    EXPECT_EQ(gm->dir, -1) << "the last direction stays";
}

TEST_F(RunFixture, CharacterListHoldsActiveCharactersInCreationOrder) {
    build();
    std::vector<CharacterControl*> made{player};
    for (int i = 0; i < 4; ++i) {
        auto* c = world.createObject("Enemy" + std::to_string(i))->addComponent<CharacterControl>();
        c->RunEnable = false;
        c->kind = CharacterControl::ENEMY;
        c->HP_MAX = 1;
        c->HP_NOW(1);
        made.push_back(c);
    }
    // Leaves out the second enemy, so the list must close the gap and keep the order: positions 2
    // and 3 hold made[3] and made[4].
    made[2]->gameObject().setActive(false);
    frames(1);
    ASSERT_EQ(gm->_characterControls.size(), 4u);
    EXPECT_EQ(gm->_characterControls[0].get(), made[0]);
    EXPECT_EQ(gm->_characterControls[1].get(), made[1]);
    EXPECT_EQ(gm->_characterControls[2].get(), made[3]);
    EXPECT_EQ(gm->_characterControls[3].get(), made[4]);
    // The object goes only after that frame has built its list. The fourth entry therefore stays
    // but reads as null until the next frame rebuilds the list, so code that walks the list must
    // check each entry.
    world.destroy(&made[4]->gameObject());
    frames(1);
    ASSERT_EQ(gm->_characterControls.size(), 4u) << "built before the destruction took effect";
    EXPECT_FALSE(gm->_characterControls[3]) << "and reads empty once it has";
    frames(1);
    EXPECT_EQ(gm->_characterControls.size(), 3u);
}

TEST_F(RunFixture, HitsWhileTheBossBarShowsDoNotExtendItsThreeSeconds) {
    build();
    CharacterControl* boss = addBossWithBar(10);
    bc::GameObject* bar = &gm->bossHP_UI->gameObject();
    // Hides the bar by hand, so that the hit below is what brings it up.
    gm->BossHPUIAppear = false;
    bar->setActive(false);
    frames(2);

    boss->HP_NOW(9);
    world.step();
    ASSERT_TRUE(bar->activeSelf());
    // Starts at one because the step with the first hit has already shown the bar.
    int shownFrames = 1;
    for (int f = 0; f < 400 && bar->activeSelf(); ++f) {
        // A hit that restarted the countdown would keep the bar up for 1.5 + 3 = 4.5 s, about 270
        // frames, instead of 180. The loop's limit of 400 leaves room to see that.
        if (f == 90) boss->HP_NOW(8);  // 1.5 s in
        world.step();
        if (bar->activeSelf()) ++shownFrames;
    }
    EXPECT_NEAR(shownFrames, 180, 2) << "3 s, not 4.5";
    EXPECT_NEAR(bar->transform().position().y, 2, 1e-3) << "above the boss";
    EXPECT_EQ(gm->bossHP_UI->HP_NOW, 8);
    EXPECT_TRUE(gm->_appear);
    boss->HP_NOW(7);
    world.step();
    EXPECT_TRUE(bar->activeSelf()) << "a hit after the bar went shows it again";
}

}  // namespace

namespace runtest {

// A dead boss ends the bar's display early, but the number must reach zero as well, or the bar
// would keep the last count from before the blow.
TEST_F(RunFixture, TheKillingBlowShowsZeroOnTheBossBarAndHidesIt) {
    build();
    CharacterControl* boss = addBossWithBar(3);
    bc::GameObject* bar = &gm->bossHP_UI->gameObject();
    auto* number = world.createObject("Number", bar)->addComponent<bc::WorldText>();
    gm->bossHP_UI->HP_Txet = number;
    frames(2);
    ASSERT_TRUE(bar->activeSelf());
    ASSERT_EQ(number->text, "3");
    boss->HP_NOW(0);
    frames(3);
    EXPECT_EQ(gm->bossHP_UI->HP_NOW, 0);
    EXPECT_EQ(number->text, "0");
    EXPECT_FALSE(bar->activeSelf()) << "gone at once, not after the bar's three seconds";
}

}  // namespace runtest
