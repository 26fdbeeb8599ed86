#pragma once
#include <vector>

#include "market/collection/CollectionItem_Lit.hpp"

// The market's arithmetic, in 32-bit floats, apart from the component so it can be tested alone.
// Every float-to-int conversion truncates toward zero and saturates (NaN gives 0), because the
// weights come back from the save file and can be anything.
class MarketModel {
  public:
    static int truncToInt(float f);

    // Weights are external input: non-finite ones are expected to be replaced before this; each is
    // clamped to [1e-3, 1] so no share, inverse or square can divide by zero or overflow.
    static void clampWeights(std::vector<CollectionItem_Lit>& items);

    // Start-up steps after the list is loaded: empty histories and _ID = index, drop intervals and
    // shares, start prices, step sizes, then the initial history of chartNum + 2 prices.
    static void prepare(std::vector<CollectionItem_Lit>& items, int chartNum, int MinStartMoney);

    static void dropIntervals(std::vector<CollectionItem_Lit>& items);
    static void startPrices(std::vector<CollectionItem_Lit>& items, int MinStartMoney);
    static void stepSizes(std::vector<CollectionItem_Lit>& items);
    static void initialHistory(std::vector<CollectionItem_Lit>& items, int chartNum);

    // A random price step for one record: 0 unless a first draw falls below MoneyUpRandomRate, then
    // up in [0, offset) or down in [-offset, 0) with even odds.
    static int drawStep(const CollectionItem_Lit& item);
    // One price step over every record; a step that would take a price to 0 or below goes up instead.
    static void priceStep(std::vector<CollectionItem_Lit>& items, int chartNum);

    // Index of the record a drop draw lands in, or -1 when it lands on a boundary or the list has
    // fewer than two records. The first record (the bomb) is never chosen.
    static int randomItem(const std::vector<CollectionItem_Lit>& items);
};
