/*
 * Pins down the market's arithmetic on small hand-made lists, without a scene or a save file.
 * MarketModel::prepare turns weights into shares, draw intervals, start prices and a first price
 * history; priceStep then moves that history on, and randomItem draws a record from the intervals.
 * Some tests fill in the derived fields by hand to reach one rule alone. The random generator is
 * shared, so tests that depend on particular draws seed it first.
 */
#include "market/collection/MarketModel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Random.hpp"

namespace {

std::vector<CollectionItem_Lit> withWeights(std::initializer_list<float> weights) {
    std::vector<CollectionItem_Lit> items;
    for (float w : weights) {
        CollectionItem_Lit it;
        it.BronF = w;
        items.push_back(it);
    }
    return items;
}

TEST(MarketModel, WorkedExampleExactly) {
    auto items = withWeights({1.0f, 0.5f, 0.25f});
    bc::Random::seed(7);
    MarketModel::prepare(items, 4, 100);

    // Running totals of the weights: 1, then 1 + 0.5, then 1.5 + 0.25. Each record's draw interval
    // ends at its max.
    const float max[] = {1.0f, 1.5f, 1.75f};
    const int startMoney[] = {99, 798, 6390};
    // Share times start price, truncated: 0.5714 * 99 = 56.6 gives 56, and 0.1429 * 6390 = 912.9
    // gives 912.
    const int offset[] = {56, 228, 912};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]._ID, int(i));
        EXPECT_EQ(items[i].max, max[i]);
        EXPECT_EQ(items[i].startMoney, startMoney[i]) << i;
        EXPECT_EQ(items[i].MoneyUpDownOffset, offset[i]) << i;
        EXPECT_EQ(items[i].Money.size(), 6u);
        EXPECT_EQ(items[i].Money.front(), startMoney[i]);
        EXPECT_EQ(items[i].nowMoney, items[i].Money.back());
    }
    EXPECT_NEAR(items[0].BronF_InTotal, 0.5714286f, 1e-6f);
    // The share is 0.25 / 1.75 = 0.1429, and (1 - 0.1429) / 4 = 0.214.
    EXPECT_NEAR(items[2].MoneyUpRandomRate, 0.214f, 1e-3f);
    EXPECT_NEAR(items[1].startMoneyRate, 0.285714f, 1e-6f);
}

TEST(MarketModel, HistoryStaysAtSixNewestLast) {
    auto items = withWeights({1.0f, 0.5f, 0.25f});
    bc::Random::seed(11);
    MarketModel::prepare(items, 4, 100);
    for (int step = 0; step < 10; ++step) {
        // A copy, since priceStep changes the history in place.
        auto before = items[1].Money;
        MarketModel::priceStep(items, 4);
        ASSERT_EQ(items[1].Money.size(), 6u);
        // The window moved by one: the old second entry is now first, the new price is last.
        EXPECT_EQ(items[1].Money.front(), before[1]);
        EXPECT_EQ(items[1].Money.back(), items[1].nowMoney);
    }
}

TEST(MarketModel, PriceThatWouldFallToZeroRisesByTheStepInstead) {
    CollectionItem_Lit it;
    it.MoneyUpRandomRate = 2.f;  // always moves
    it.MoneyUpDownOffset = 1000;
    it.Money = {5};
    it.nowMoney = 5;
    std::vector<CollectionItem_Lit> items{it};
    bc::Random::seed(3);
    int rises = 0;
    for (int i = 0; i < 200; ++i) {
        int last = items[0].Money.back();
        MarketModel::priceStep(items, 4);
        int p = items[0].Money.back();
        // Checked after each step, because a single price of 0 or less would otherwise be hidden
        // by later rises.
        ASSERT_GT(p, 0);
        if (p > last) ++rises;
    }
    // From a price of a few units almost every downward draw would go below zero.
    EXPECT_GT(rises, 100);
}

TEST(MarketModel, ZeroOffsetKeepsThePriceFlat) {
    CollectionItem_Lit it;
    it.MoneyUpRandomRate = 1.f;
    it.MoneyUpDownOffset = 0;
    it.Money = {40};
    std::vector<CollectionItem_Lit> items{it};
    for (int i = 0; i < 20; ++i) MarketModel::priceStep(items, 4);
    // The whole history is compared, so a price that left 40 and came back would show.
    for (int p : items[0].Money) EXPECT_EQ(p, 40);
}

TEST(MarketModel, SmallShareStepWalksUpToPointOne) {
    // Share 0.05: 0.05 + 0.03 + 0.03 = 0.11 (in floats), so the step is trunc(0.11 * 1000).
    CollectionItem_Lit it;
    it.BronF_InTotal = 0.05f;
    it.startMoney = 1000;
    std::vector<CollectionItem_Lit> items{it};
    MarketModel::stepSizes(items);
    // Added up in the same float steps as the walk, so both round alike before truncation; a
    // literal 110 could be off by one.
    float x = 0.05f;
    x += 0.03f;
    x += 0.03f;
    EXPECT_EQ(items[0].MoneyUpDownOffset, int(x * 1000.f));
}

TEST(MarketModel, DropsNeverChooseTheBomb) {
    auto items = withWeights({1.0f, 0.5f, 0.25f, 0.7f});
    MarketModel::prepare(items, 4, 100);
    // Seeded after prepare, so the draws counted here do not depend on how many random numbers
    // prepare used.
    bc::Random::seed(5);
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        int k = MarketModel::randomItem(items);
        if (k >= 0) ++counts[k];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[3], counts[2]);  // weight 0.7 against 0.25
}

TEST(MarketModel, BoundaryDrawAndOneRecordListChooseNothing) {
    // A one-record list always draws exactly its max, which lies inside no interval.
    auto one = withWeights({0.8f});
    // Marker values: with a single record, prepare still sets max but must leave the share and the
    // move rate as they were.
    one[0].BronF_InTotal = 0.3f;
    one[0].MoneyUpRandomRate = 0.6f;
    MarketModel::prepare(one, 4, 100);
    EXPECT_EQ(one[0].max, 0.8f);
    EXPECT_EQ(one[0].BronF_InTotal, 0.3f);
    EXPECT_EQ(one[0].MoneyUpRandomRate, 0.6f);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(MarketModel::randomItem(one), -1);

    // A draw range that is a single point on the boundary between two records.
    auto items = withWeights({1.5f, 0.f});
    items[0].min = 0.f;
    items[0].max = 1.5f;
    items[1].min = 1.5f;
    items[1].max = 1.5f;
    // The only possible draw is 1.5. It is the first record's max and the second's min, and
    // neither end belongs to an interval, so no record matches.
    EXPECT_EQ(MarketModel::randomItem(items), -1);
    EXPECT_EQ(MarketModel::randomItem({}), -1);
}

TEST(MarketModel, HostileWeightsStayFiniteAndTerminate) {
    auto items = withWeights({std::numeric_limits<float>::quiet_NaN(), 0.f, -5.f, 1e-30f, 1e30f,
                              std::numeric_limits<float>::infinity()});
    MarketModel::clampWeights(items);
    for (auto& it : items) {
        // Comparisons with NaN are false, so this line also proves that the NaN weight was
        // replaced.
        EXPECT_GE(it.BronF, 1e-3f);
        EXPECT_LE(it.BronF, 1.f);
    }
    MarketModel::prepare(items, 4, 100);
    for (auto& it : items) {
        EXPECT_GE(it.startMoney, 0);
        EXPECT_GE(it.MoneyUpDownOffset, 0);
        EXPECT_GT(it.nowMoney, -1);
    }

    // A share read back as -1e30 (one-record list keeps it) must not spin the step-size walk.
    CollectionItem_Lit bad;
    // At this size adding 0.03 changes nothing in a float, so a plain walk up to 0.1 would never
    // end. The expected 50 is 0.1 * 500.
    bad.BronF_InTotal = -1e30f;
    bad.startMoney = 500;
    std::vector<CollectionItem_Lit> v{bad};
    MarketModel::stepSizes(v);
    EXPECT_EQ(v[0].MoneyUpDownOffset, 50);
}

// Truncation goes toward zero, so -2.9 gives -2 and not -3. Converting NaN or an out-of-range
// float with a plain cast is undefined in C++, hence the fixed results: 0 for NaN and the nearest
// int limit for the rest.
TEST(MarketModel, SaturatingTruncation) {
    EXPECT_EQ(MarketModel::truncToInt(2.9f), 2);
    EXPECT_EQ(MarketModel::truncToInt(-2.9f), -2);
    EXPECT_EQ(MarketModel::truncToInt(std::nanf("")), 0);
    EXPECT_EQ(MarketModel::truncToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(MarketModel::truncToInt(-std::numeric_limits<float>::infinity()),
              std::numeric_limits<int>::min());
}

}  // namespace
