// Every combination of a run's end states leads on: to a page with a button that takes a press, or
// back to play with the hero. Each case puts the test level in a state, lets one thing happen, and
// then presses what a player can press until the run is back in play or on its way to the menu,
// checking every frame that the player is never left without a way on.
#include <string>
#include <vector>

#include "menus/run_end/RunEndFixture.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/ui/UiButton.hpp"
#include "run/RunWayOn.hpp"

namespace {

enum class State {
    Playing,
    OutOfBombs,
    BombAdPage,
    SkillPrice,
    SkillAdVariant,
    DeathPage,
    VictoryPage,
    VictoryAdPage
};
enum class Event {
    HeroDies,
    BossDies,
    StockRunsOut,
    WritesFail,
    SkillButton,
    YesAndTheAd,
    BossDiesWithTheLastBomb
};

const char* name(State s) {
    const char* n[] = {"Playing",        "OutOfBombs", "BombAdPage",  "SkillPrice",
                       "SkillAdVariant", "DeathPage",  "VictoryPage", "VictoryAdPage"};
    return n[int(s)];
}
const char* name(Event e) {
    const char* n[] = {"HeroDies",    "BossDies",    "StockRunsOut",           "WritesFail",
                       "SkillButton", "YesAndTheAd", "BossDiesWithTheLastBomb"};
    return n[int(e)];
}

struct Case {
    State state;
    Event event;
};

struct WayOnCases : runend::RunEnd, ::testing::WithParamInterface<Case> {
    CharacterControl* boss = nullptr;

    void SetUp() override {
        RunEnd::SetUp();
        // The test level has no boss room: a stand-in boss that only takes hits.
        bc::GameObject* b = world.createObject("StandInBoss");
        boss = b->addComponent<CharacterControl>();
        boss->RunEnable = false;
        boss->HP_MAX = 3;
        boss->HP_NOW(3);
        gm->Boss = boss;
        frames(2);
    }
    void setStock(int n) {
        SaveData d = saved();
        d.MyBombNum = n;
        Save::instance->mSave(d);  // kept in memory when writes fail
    }
    void setMoney(int n) {
        SaveData d = saved();
        d.Money = n;
        Save::instance->mSave(d);
    }
    std::vector<bc::UiButton*> endButtons() {
        std::vector<bc::UiButton*> out;
        if (!gm->EndCanvas || !gm->EndCanvas->activeInHierarchy()) return out;
        for (bc::UiButton* b : world.findAll<bc::UiButton>())
            if (b->interactable && b->gameObject().activeInHierarchy() &&
                b->transform().isChildOf(gm->EndCanvas->transform()))
                out.push_back(b);
        return out;
    }
    void press(bc::GameObject& o) { click(o); }
    bool pressNamed(const std::string& part) {
        for (bc::UiButton* b : endButtons())
            if (b->gameObject().name().find(part) != std::string::npos) {
                press(b->gameObject());
                return true;
            }
        return false;
    }
    // Frames until the end screen has opened on the run's result (the slow motion takes a while).
    void untilEndShown() {
        for (int i = 0; i < 600 && !gm->endShown(); ++i) frames(1);
        ASSERT_TRUE(gm->endShown());
    }
    void killHero() { gm->player->getComponent<CharacterControl>()->HP_NOW(0); }

    void reach(State s) {
        switch (s) {
            case State::Playing:
                break;
            case State::OutOfBombs:
                setStock(0);
                frames(2);
                break;
            case State::BombAdPage:
                reach(State::OutOfBombs);
                ASSERT_TRUE(pressNamed("noBomb_Button"));
                break;
            case State::SkillPrice:
                click("UICanvas/StackBomb_Skill");
                ASSERT_EQ(bc::Time::timeScale(), 0.f);
                break;
            case State::SkillAdVariant:
                setMoney(10);
                frames(1);
                click("UICanvas/StackBomb_Skill");
                ASSERT_TRUE(pressNamed("YES_Button_BombSkillUI"));
                ASSERT_TRUE(prompts->ads_skill_ui->activeSelf());
                break;
            case State::DeathPage:
                killHero();
                untilEndShown();
                break;
            case State::VictoryPage:
                boss->HP_NOW(0);
                untilEndShown();
                break;
            case State::VictoryAdPage:
                reach(State::VictoryPage);
                ASSERT_TRUE(pressNamed("Reward_Button"));
                break;
        }
    }
    void happen(Event e) {
        switch (e) {
            case Event::HeroDies:
                killHero();
                break;
            case Event::BossDies:
                boss->HP_NOW(0);
                break;
            case Event::StockRunsOut:
                setStock(0);
                break;
            case Event::WritesFail:
                failWrites = true;
                break;
            case Event::SkillButton: {
                const bool covered = gm->EndCanvas->activeSelf();
                UI_Item* page = prompts->now_uiitem();
                Bomb_skills* open = prompts->Now_Bomb_Skills;
                // After the run's end the HUD is gone, with nothing to press.
                if (bc::GameObject* hud = world.find("UICanvas"); hud && hud->activeInHierarchy())
                    click("UICanvas/StackBomb_Skill");
                if (covered) {
                    EXPECT_EQ(prompts->now_uiitem(), page) << "the page takes the press";
                    EXPECT_EQ(prompts->Now_Bomb_Skills, open);
                }
                break;
            }
            case Event::YesAndTheAd:
                if (pressNamed("YES") && world.findFirst<bc::SimulatedAdScreen>()) watchAd();
                break;
            case Event::BossDiesWithTheLastBomb:
                setStock(0);
                boss->HP_NOW(0);
                break;
        }
        frames(1);
    }
};

TEST_P(WayOnCases, LeadOnToAButtonOrBackToPlay) {
    const Case c = GetParam();
    reach(c.state);
    if (HasFatalFailure()) return;
    const int moneyBefore = saved().Money;
    happen(c.event);
    int without = 0, presses = 0;
    bool won = false;
    std::string why;
    for (int step = 0; step < 2000; ++step) {
        if (world.scenes().activeSceneName() != "PlayTest") break;  // on the way to the menu
        won = gm->GameSuccess;
        const WayOn w = runWayOn(*gm, &why);
        without = w == WayOn::None ? without + 1 : 0;
        ASSERT_LT(without, 120) << "two seconds without a way on: " << why;
        if (w == WayOn::Playing && !gm->runEnded()) {
            EXPECT_TRUE(gm->player->activeSelf());
            EXPECT_TRUE(gm->ControlCanvas->activeSelf());
            EXPECT_FALSE(gm->EndCanvas->activeSelf());
            return;
        }
        if (w == WayOn::EndPage) {
            ASSERT_LT(++presses, 8) << "the buttons go round in circles";
            // No first: it always leads somewhere without an ad; a page without it has one button.
            if (!pressNamed("NO")) press(endButtons().front()->gameObject());
            continue;
        }
        frames(1);
    }
    EXPECT_EQ(leftFor(), "Menu_01");
    EXPECT_EQ(bc::Time::timeScale(), 1.f);
    // A won run always pays its money, once without the ad and twice with it (40 in this run).
    const int paid = saved().Money - moneyBefore;
    if (won)
        EXPECT_TRUE(paid == 40 || paid == 80) << paid;
    else
        EXPECT_TRUE(paid == 0 || paid == 40) << paid;
}

std::vector<Case> allPairs() {
    std::vector<Case> out;
    for (int s = 0; s <= int(State::VictoryAdPage); ++s)
        for (int e = 0; e <= int(Event::BossDiesWithTheLastBomb); ++e) out.push_back({State(s), Event(e)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(RunEnd, WayOnCases, ::testing::ValuesIn(allPairs()), [](const auto& info) {
    return std::string(name(info.param.state)) + "_" + name(info.param.event);
});

}  // namespace
