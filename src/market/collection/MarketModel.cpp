/*
 * Derives drop shares, prices and price movements from the item weights: a smaller weight gives a
 * narrower drop interval and a higher start price. The steps in prepare depend on their order,
 * since shares feed the start prices, and these feed the step sizes and then the history. prepare
 * does not clamp, so clampWeights belongs before it. Later, priceStep and randomItem work from the
 * fields stored in the records; the class keeps no state of its own.
 */
#include "market/collection/MarketModel.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"

namespace {
// Keeps the inverse square in startPrices at about 1,000,000 or less.
constexpr float kMinWeight = 1e-3f;

int lastPrice(const CollectionItem_Lit& item) {
    return item.Money.empty() ? item.nowMoney : item.Money.back();
}
}  // namespace

int MarketModel::truncToInt(float f) {
    // NaN fails both range tests below, and converting it to int is undefined.
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; anything at or above it saturates.
    if (f >= 2147483648.f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.f) return std::numeric_limits<int>::min();
    return int(f);
}

void MarketModel::clampWeights(std::vector<CollectionItem_Lit>& items) {
    for (auto& it : items) {
        // NaN would pass through both bounds below unchanged, so it is replaced first.
        if (!std::isfinite(it.BronF)) it.BronF = 1.f;
        if (it.BronF < kMinWeight) it.BronF = kMinWeight;
        if (it.BronF > 1.f) it.BronF = 1.f;
    }
}

void MarketModel::prepare(std::vector<CollectionItem_Lit>& items, int chartNum, int MinStartMoney) {
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].Money.clear();
        items[i]._ID = int(i);
    }
    dropIntervals(items);
    startPrices(items, MinStartMoney);
    stepSizes(items);
    initialHistory(items, chartNum);
}

void MarketModel::dropIntervals(std::vector<CollectionItem_Lit>& items) {
    if (items.empty()) return;
    if (items.size() < 2) {
        // One record keeps its loaded share and move chance.
        items.front().max = items.front().BronF;
        return;
    }
    float s = 0.f;
    for (auto& it : items) {
        it.min = s;
        s = s + it.BronF;
        it.max = s;
    }
    const float total = items.back().max;
    const float n = float(items.size());
    for (auto& it : items) {
        it.BronF_InTotal = it.BronF / total;
        it.MoneyUpRandomRate = it.BronF_InTotal * n * 0.5f;
    }
}

void MarketModel::startPrices(std::vector<CollectionItem_Lit>& items, int MinStartMoney) {
    if (items.empty()) return;
    float sum = 0.f;
    for (const auto& it : items) sum += 1.f / it.BronF_InTotal;
    float m = std::numeric_limits<float>::max();
    for (auto& it : items) {
        it.startMoneyRate = (1.f / it.BronF_InTotal) / sum;
        if (it.startMoneyRate < m) m = it.startMoneyRate;
    }
    // Scales the lowest rate to about MinStartMoney. Shares 0.5, 0.25 and 0.25 give rates 0.2, 0.4
    // and 0.4, so a minimum of 100 makes base 500; with weights 1, 0.5 and 0.5 the prices are 100,
    // 800 and 800.
    const float base = float(truncToInt(float(MinStartMoney) / m));
    for (auto& it : items) {
        const float inv = 1.f / it.BronF;
        it.startMoney = truncToInt(it.startMoneyRate * base * (inv * inv));
    }
}

void MarketModel::stepSizes(std::vector<CollectionItem_Lit>& items) {
    for (auto& it : items) {
        // A share of 0.05 walks to 0.08 and then 0.11, while 0.25 stays, so a price of 800 gets an
        // offset of 200.
        float x = it.BronF_InTotal;
        // The design adds 0.03 until x reaches 0.1; a share read back as a huge negative number
        // would never get there, so the walk is bounded and ends at 0.1 at the latest.
        for (int i = 0; x < 0.1f && i < 64; ++i) x += 0.03f;
        if (x < 0.1f) x = 0.1f;
        it.MoneyUpDownOffset = truncToInt(x * float(it.startMoney));
    }
}

void MarketModel::initialHistory(std::vector<CollectionItem_Lit>& items, int chartNum) {
    for (auto& it : items) {
        it.Money.clear();
        it.Money.push_back(it.startMoney);
        for (int k = 0; k < chartNum + 1; ++k)
            it.Money.push_back(bc::saturatingAdd(it.Money.back(), drawStep(it)));
        it.nowMoney = it.Money.back();
    }
}

int MarketModel::drawStep(const CollectionItem_Lit& item) {
    // The negated test also returns 0 for a NaN chance.
    if (!(bc::Random::value() < item.MoneyUpRandomRate)) return 0;
    // A negative size (only from a damaged record) moves nothing.
    const int off = item.MoneyUpDownOffset > 0 ? item.MoneyUpDownOffset : 0;
    if (bc::Random::value() < 0.5f) return bc::Random::range(0, off);
    return bc::Random::range(-off, 0);
}

void MarketModel::priceStep(std::vector<CollectionItem_Lit>& items, int chartNum) {
    for (auto& it : items) {
        const int d = drawStep(it);
        const int last = lastPrice(it);
        int p = bc::saturatingAdd(last, d);
        // From a price of 5, a step of -8 would give -3, so the price becomes 13.
        if (p <= 0) p = bc::saturatingAdd(last, std::abs(d));
        // At most one old price leaves for the one added, so a history that starts longer than
        // chartNum keeps its length.
        if (int(it.Money.size()) > chartNum) it.Money.pop_front();
        it.Money.push_back(p);
        it.nowMoney = p;
    }
}

int MarketModel::randomItem(const std::vector<CollectionItem_Lit>& items) {
    if (items.empty()) return -1;
    // Starting at the first record's max keeps the draw out of its interval. With bounds 1, 1.5
    // and 2, a draw of 1.2 gives index 1, and exactly 1.5 gives -1.
    const float r = bc::Random::range(items.front().max, items.back().max);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].min < r && r < items[i].max) return int(i);
    return -1;
}
