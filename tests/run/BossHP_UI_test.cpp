/*
 * Steps a small world holding a boss bar and checks how BossHP_UI turns HP_NOW and HP_MAX into the
 * x scale of its line. Each test wires the bar by hand before the first step, because the scale
 * moves a little per step and the expected values belong to exactly one. The parameterised suite
 * covers the share at its limits; the other tests cover the number text and the bar switching
 * itself off.
 */
#include "run/BossHP_UI.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/World.hpp"

namespace {

struct RatioCase {
    int now, max;
    float ratio;
};
class BossBarRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(BossBarRatio, LineEasesToTheShareLeftAndAZeroMaximumReadsEmpty) {
    bc::World world;
    bc::GameObject* bar = world.createObject("BossBar");
    bc::GameObject* line = world.createObject("Line", bar);
    auto* ui = bar->addComponent<BossHP_UI>();
    ui->HP_Line = line;
    ui->HP_Txet = world.createObject("Number", bar)->addComponent<bc::WorldText>();
    ui->HP_MAX = GetParam().max;
    ui->HP_NOW = GetParam().now;
    EXPECT_FLOAT_EQ(ui->ratio(), GetParam().ratio);
    world.step();
    const float sx = line->transform().localScale().x;
    // Dividing by the maximum would give infinity for 5 of 0 and NaN for 0 of 0, and either would
    // end up in the transform.
    EXPECT_TRUE(std::isfinite(sx));
    // The line starts at scale 1 and covers a fifth of the distance in a step: 5 of 10 gives 1 +
    // (0.5 - 1) * 0.2 = 0.9, and an empty bar gives 0.8, not 0.
    EXPECT_NEAR(sx, 1 + (GetParam().ratio - 1) * 0.2f, 1e-5);
    EXPECT_EQ(line->transform().localScale().y, 1.f);
}
INSTANTIATE_TEST_SUITE_P(Cases, BossBarRatio,
                         ::testing::Values(RatioCase{0, 10, 0.f}, RatioCase{5, 10, 0.5f},
                                           RatioCase{10, 10, 1.f}, RatioCase{5, 0, 0.f},
                                           RatioCase{0, 0, 0.f}));

TEST(BossBar, FirstStepMovesAFifthOfTheWayAndWritesTheNumber) {
    bc::World world;
    bc::GameObject* bar = world.createObject("BossBar");
    bc::GameObject* line = world.createObject("Line", bar);
    auto* ui = bar->addComponent<BossHP_UI>();
    ui->HP_Line = line;
    ui->HP_Txet = world.createObject("Number", bar)->addComponent<bc::WorldText>();
    ui->HP_MAX = 10;
    ui->HP_NOW = 5;
    world.step();
    EXPECT_NEAR(line->transform().localScale().x, 1 + (0.5f - 1) * 0.2f, 1e-5);
    EXPECT_EQ(ui->HP_Txet->text, "5");
}

TEST(BossBar, HidesItselfInTheFrameItReadsZero) {
    bc::World world;
    bc::GameObject* bar = world.createObject("BossBar");
    // HP_Line and HP_Txet stay unset here, so these steps also need the bar to work without them.
    auto* ui = bar->addComponent<BossHP_UI>();
    ui->HP_MAX = 10;
    ui->HP_NOW = 3;
    world.step();
    EXPECT_TRUE(bar->activeSelf());
    ui->HP_NOW = 0;
    world.step();
    EXPECT_FALSE(bar->activeSelf());
}

}  // namespace
