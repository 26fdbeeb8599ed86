/*
 * Plays the end screen's count-up frame by frame and compares the whole sequence of label texts,
 * so a skipped, repeated or misplaced value shows up as well as a wrong total. make() builds the
 * run, sets its totals and leaves the end canvas closed; the test opens the canvas to let the
 * counting begin, and run() then records what each step changed.
 */
#include "run/EndUIData_Manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run/RunFixture.hpp"

using runtest::RunFixture;

namespace {

struct CountUp : RunFixture {
    EndUIData_Manager* results = nullptr;
    bc::GameObject* panel = nullptr;

    void make(int stones, int money, int thrown, int seconds) {
        build();
        gm->TIMER_Text = world.createObject("Timer", hud)->addComponent<bc::UiText>();
        panel = world.createObject("Results", endCanvas);
        results = world.createObject("EndUIData_Manager")->addComponent<EndUIData_Manager>();
        results->EndUI = panel;
        auto label = [&](const char* n) { return world.createObject(n, panel)->addComponent<bc::UiText>(); };
        results->Stone_Text = label("Stone");
        results->Money_Text = label("Money");
        results->Timer_Text = label("Time");
        results->Bomb_Text = label("Bomb");
        // The first frame has to pass before a test opens endCanvas, because the game manager
        // closes that canvas in its first frame.
        frames(1);
        gm->stone = stones;
        gm->money = money;
        gm->PlayerFireBombNum = thrown;
        gm->time = seconds;
        world.step();
    }
    // Every change of a results label, in the order they happened.
    std::vector<std::pair<std::string, std::string>> run(int maxFrames) {
        std::vector<std::pair<std::string, std::string>> seen;
        // The remembered texts start empty, so a label's opening "0" is recorded as a change,
        // while a label still without text adds nothing.
        std::vector<std::string> last(4);
        bc::UiText* labels[4] = {results->Stone_Text.get(), results->Money_Text.get(),
                                 results->Timer_Text.get(), results->Bomb_Text.get()};
        const char* names[4] = {"stone", "money", "time", "bomb"};
        for (int f = 0; f < maxFrames; ++f) {
            world.step();
            int changes = 0;
            for (int i = 0; i < 4; ++i)
                if (labels[i]->text != last[i]) {
                    last[i] = labels[i]->text;
                    seen.emplace_back(names[i], last[i]);
                    ++changes;
                }
            // The time and the first bomb count share a frame: the bombs begin without a wait.
            EXPECT_LE(changes, 2) << "frame " << f;
        }
        return seen;
    }
};

TEST_F(CountUp, CountsStonesMoneyTimeThenBombsOneAfterTheOther) {
    // The label shows the reward, not the throws: 4 thrown bombs give 4 / 2 + 1 = 3, which is why
    // the bomb count ends at "+3".
    make(3, 5, 4, 65);
    // Half a second with the canvas closed must not use up the count; startCalcData stays set
    // until the counting has been done.
    frames(30);
    EXPECT_TRUE(results->startCalcData) << "waits for its screen";
    endCanvas->setActive(true);
    const auto seen = run(120);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"stone", "0"},       {"stone", "1"}, {"stone", "2"}, {"stone", "3"}, {"money", "0"},
        {"money", "1"},       {"money", "2"}, {"money", "3"}, {"money", "4"}, {"money", "5"},
        {"time", "00:01:05"}, {"bomb", "+0"}, {"bomb", "+1"}, {"bomb", "+2"}, {"bomb", "+3"}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(results->startCalcData);
}

TEST_F(CountUp, NothingCollectedShowsZerosAndTheOneBonusBomb) {
    // A zero total still writes its "0" once, so no label is left blank, and no throws give a
    // reward of 0 / 2 + 1 = 1.
    make(0, 0, 0, 5);
    endCanvas->setActive(true);
    const auto seen = run(60);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"stone", "0"}, {"money", "0"}, {"time", "00:00:05"}, {"bomb", "+0"}, {"bomb", "+1"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(CountUp, RunsOncePerScene) {
    make(2, 0, 0, 1);
    endCanvas->setActive(true);
    run(60);
    endCanvas->setActive(false);
    // The new total is set after the first count has ended, so a second count on reopening would
    // finish at 7 instead of 2.
    gm->stone = 7;
    frames(5);
    endCanvas->setActive(true);
    frames(60);
    EXPECT_EQ(results->Stone_Text->text, "2");
}

}  // namespace
