/*
 * Plays the store as a player would and compares the places that must agree after a trade: the
 * store object in memory, the save read back from disk and the labels on screen. A trade starts
 * from the selected item, its current price and the money in hand, runs through Pur_Action or
 * SaleAction, and ends in a single save write or in none when it is refused. The other tests
 * follow the market's countdown and price history into the chart, the arrow and the texts, and
 * check how cells are selected. StoreFixture opens the scenes and records the writes.
 */
#include "market/store/StoreFixture.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/ui/CircularScrollList.hpp"
#include "platform/ui/LineChart.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

namespace {

using Store = StoreFixture;

// One row of the trade table. The price and holding go into the item's market record and the money
// into the store, and the two expected results are checked in memory and, for a completed trade,
// in the save too.
struct TradeCase {
    const char* what;
    bool buy;
    int item;  // 0 is the bomb
    int money, price, have;
    bool done;
    int moneyAfter, haveAfter;
};

// The largest int, used to probe both ends of the arithmetic. A sale at kTop - 5 for 99 must stop
// at kTop instead of wrapping round, and a buy that would push a holding past kTop is refused with
// the money untouched.
constexpr int kTop = std::numeric_limits<int>::max();

TEST_F(Store, BuyAndSellAgainstTheSavedMoney) {
    const TradeCase cases[] = {
        {"buy with enough money", true, 1, 1000, 99, 0, true, 901, 1},
        {"buy with exactly the price", true, 1, 99, 99, 2, true, 0, 3},
        {"buy without enough money", true, 1, 98, 99, 0, false, 98, 0},
        {"buy with no money", true, 1, 0, 1, 0, false, 0, 0},
        {"buy at a price of zero", true, 1, 500, 0, 0, false, 500, 0},
        {"buy at a negative price", true, 1, 500, -40, 0, false, 500, 0},
        {"sell one of three", false, 1, 10, 99, 3, true, 109, 2},
        {"sell with none held", false, 1, 10, 99, 0, false, 10, 0},
        {"sell at a price of zero", false, 1, 10, 0, 3, false, 10, 3},
        {"sell at a negative price", false, 1, 10, -40, 3, false, 10, 3},
        {"buy a bomb", true, 0, 1000, 96, 100, true, 904, 101},
        {"sell a bomb", false, 0, 0, 96, 100, true, 96, 99},
        {"sell with the money near the top", false, 1, kTop - 5, 99, 3, true, kTop, 2},
        {"buy with the holding at the top", true, 1, 1000, 99, kTop, false, 1000, kTop},
        {"buy a bomb with the stock at the top", true, 0, 1000, 96, kTop, false, 1000, kTop},
    };
    for (const TradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        CardStoreDataManager& s = *store();
        SaveData before = saved();
        // The saved bomb stock has to match the bomb record when bombs are traded. In weapon rows
        // it is a fixed 100, so any change to it shows.
        before.MyBombNum = c.item == 0 ? c.have : 100;
        ASSERT_TRUE(Save::instance->mSave(before));
        // Drops whatever the preparation above wrote, so the counts below belong to the trade
        // alone.
        writes.clear();
        s.m_CollectionItem = c.item;
        s.MyMoney = c.money;
        record(c.item).nowMoney = c.price;
        record(c.item).youHave = c.have;
        record(c.item).unlock = true;

        bool done = c.buy ? s.Pur_Action() : s.SaleAction();
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(s.MyMoney, c.moneyAfter);
        EXPECT_EQ(record(c.item).youHave, c.haveAfter);
        SaveData after = saved();
        if (!c.done) {
            EXPECT_TRUE(writes.empty()) << "a refused trade writes nothing";
            continue;
        }
        // One write carries money, holdings and, for the bomb, the stock.
        EXPECT_EQ(writes.size(), 1u);
        EXPECT_EQ(after.Money, c.moneyAfter);
        EXPECT_EQ(after.collectionItems_tatol[size_t(c.item)].youHave, c.haveAfter);
        if (c.item == 0) {
            EXPECT_EQ(after.MyBombNum, c.haveAfter);
        } else {
            EXPECT_EQ(after.MyBombNum, 100) << "only a weapon trade changes the bomb stock";
        }
    }
}

// Unlike a refused trade, one whose write fails still counts. From 1000, two buys at 96 leave 808
// in memory, and the sale brings it to 904, the figure the file must show once a write succeeds.
TEST_F(Store, ATradeWhoseWriteFailsStandsInMemoryAndTheFileCatchesUp) {
    CardStoreDataManager& s = *store();
    s.m_CollectionItem = 0;
    s.MyMoney = 1000;
    record(0).nowMoney = 96;
    const int have = record(0).youHave;
    const SaveData before = saved();
    failWrites = true;
    // Two buys while the file cannot be written: each is paid once and gives one bomb.
    EXPECT_TRUE(s.Pur_Action());
    EXPECT_TRUE(s.Pur_Action());
    EXPECT_EQ(s.MyMoney, 1000 - 2 * 96);
    EXPECT_EQ(record(0).youHave, have + 2);
    // Loads without the forgetCache call that saved() makes, because the two buys have not reached
    // the file and stand only in memory.
    EXPECT_EQ(Save::instance->mLoad().MyBombNum, have + 2);
    EXPECT_TRUE(logged("could not be saved yet"));
    // The next write that succeeds carries both buys and itself.
    failWrites = false;
    EXPECT_TRUE(s.SaleAction());
    const SaveData after = saved();
    EXPECT_EQ(after.Money, 1000 - 96);
    EXPECT_EQ(after.MyBombNum, have + 1);
    EXPECT_EQ(after.collectionItems_tatol[0].youHave, have + 1);
    // Shows that 904 was not simply the amount saved at the start, which would let the money check
    // pass without any write.
    EXPECT_NE(after.Money, before.Money);
    frames(2);
    EXPECT_EQ(find("Main Camera/UICanvas/TopBar/YourMoney")->getComponent<bc::UiText>()->text,
              std::to_string(1000 - 96) + "$");
}

TEST_F(Store, TheBuyButtonBuysOneWhenClicked) {
    CardStoreDataManager& s = *store();
    s.MyMoney = 500;
    record(0).nowMoney = 100;
    const int have = record(0).youHave;
    click(find("Main Camera/UICanvas/R_BIG/R_Small/IN_Button"));
    EXPECT_EQ(s.MyMoney, 400);
    EXPECT_EQ(record(0).youHave, have + 1);
    EXPECT_EQ(find("Main Camera/UICanvas/R_BIG/R_Small/YouHave")->getComponent<bc::UiText>()->text,
              std::to_string(have + 1));
}

TEST_F(Store, TheChartShowsTheSixLastPricesAndFollowsEveryStep) {
    auto* chart = find("Main Camera/UICanvas/R_BIG/Chart")->getComponent<bc::LineChart>();
    ASSERT_EQ(chart->seriesCount(), 1);
    // Compares the plotted points with the price history pair by pair: x is the index from 0 to 5
    // and y the price. A failed ASSERT leaves only this lambda, so the steps after it still run.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto& history = record(0).Money;
        ASSERT_EQ(history.size(), 6u);
        const auto& pts = chart->series(0)->points;
        ASSERT_EQ(pts.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(pts[i].x, float(i));
            EXPECT_EQ(pts[i].y, float(history[i]));
        }
    };
    check("at start");
    EXPECT_EQ(chart->series(0)->lineWidth, 4);
    EXPECT_EQ(chart->series(0)->symbolSize, 32);
    auto c = chart->series(0)->lineColor;
    EXPECT_NEAR(c.r, 0xf2 / 255.f, 1e-3);
    EXPECT_NEAR(c.g, 0xc2 / 255.f, 1e-3);

    auto* arrow = find("Main Camera/UICanvas/R_BIG/R_Small/MoneyUpState");
    for (int step = 0; step < 8; ++step) {
        // Running the countdown out brings on a price step. The loop then waits up to five frames
        // for the history to differ from its copy, and one more frame lets the chart and labels
        // catch up.
        market().time = 0;
        const auto before = record(0).Money;
        for (int i = 0; i < 5 && record(0).Money == before; ++i) frames(1);
        frames(1);
        check("after a price step");
        const auto& h = record(0).Money;
        // The arrow is flipped by its vertical scale. Prices of 90 then 95 give 1, while 95 then
        // 90 gives -1, and so does an unchanged price.
        const float expected = h[5] > h[4] ? 1.f : -1.f;
        EXPECT_EQ(arrow->transform().localScale().y, expected);
        EXPECT_EQ(find("Main Camera/UICanvas/R_BIG/R_Small/NowMoney")->getComponent<bc::UiText>()->text,
                  std::to_string(record(0).nowMoney) + "$");
    }
}

// The text is not clock time: the last field holds the count's last two digits and the middle one
// its hundreds. So 299 reads 00:02:99 and 100 reads 00:01:00.
TEST_F(Store, CountdownText) {
    const std::pair<float, const char*> cases[] = {
        {300, "00:03:00"}, {299, "00:02:99"}, {50, "00:00:50"},
        {5, "00:00:05"},   {0, "00:00:00"},   {100, "00:01:00"},
    };
    for (auto& [t, text] : cases) EXPECT_EQ(CardStoreDataManager::CountdownText(t), text) << t;
    // The label follows the market's countdown.
    market().time = 250;
    frames(1);
    EXPECT_EQ(find("Main Camera/UICanvas/R_BIG/R_Small/Countdown")->getComponent<bc::UiText>()->text,
              "00:02:50");
}

// The text is cut, not rounded: 0.4285715 gives 0.42 and not 0.43. Shorter numbers keep their own
// length without padding zeros.
TEST_F(Store, MoveChanceShowsItsFirstFourCharacters) {
    EXPECT_EQ(CardStoreDataManager::RateText(0.4285715f), "0.42");
    EXPECT_EQ(CardStoreDataManager::RateText(1.f), "1");
    EXPECT_EQ(CardStoreDataManager::RateText(0.5f), "0.5");
}

TEST_F(Store, EveryItemShowsItsIconAndLockedOnesAreDark) {
    auto* list = find("Main Camera/UICanvas/L_BIG/GoodsList")->getComponent<bc::CircularScrollList>();
    ASSERT_EQ(list->cells().size(), market().collectionItems_Total.size());
    for (size_t i = 0; i < list->cells().size(); ++i) {
        auto* im = list->cells()[i]->getComponent<bc::UiImage>();
        EXPECT_FALSE(im->sprite.empty()) << "cell " << i;
        // A name alone is not enough, as it must also lead to a picture in the atlas.
        EXPECT_NE(bc::SpriteAtlas::shared().get(im->sprite), nullptr) << im->sprite;
        if (!record(int(i)).unlock) {
            EXPECT_EQ(im->color.a, 0.5f);
        }
    }
    EXPECT_EQ(find("Main Camera/UICanvas/R_BIG/R_Small/MainSP")->getComponent<bc::UiImage>()->sprite,
              list->cells()[0]->getComponent<bc::UiImage>()->sprite);
    // The cells are squares that fill the list's width.
    const float w = list->gameObject().getComponent<bc::UiRect>()->sizeDelta.x;
    // Six cells and the five gaps between them make up one row. With a width of 620 and a spacing
    // of 4, for example, a cell would be 100 wide.
    EXPECT_NEAR(list->cellSize.x * 6 + list->spacing * 5, w, 0.01f);
}

TEST_F(Store, ClickingAnUnlockedCellSelectsItAndStartsAPriceStep) {
    auto* list = find("Main Camera/UICanvas/L_BIG/GoodsList")->getComponent<bc::CircularScrollList>();
    CardStoreDataManager& s = *store();
    record(2).unlock = true;
    record(3).unlock = false;
    // Far from zero, so that the low value checked at the end can come only from the click and not
    // from time running down.
    market().time = 200;
    click(list->cells()[3].get());
    EXPECT_EQ(s.m_CollectionItem, 0) << "a locked cell keeps the selection";
    click(list->cells()[2].get());
    EXPECT_EQ(s.m_CollectionItem, 2);
    EXPECT_TRUE(list->cells()[2]->transform().children().front()->activeSelf()) << "its marker";
    EXPECT_LE(market().time, 1.f) << "the countdown restarts from a step at once";
    // Ending a drag hides the marker and keeps the selection.
    list->onEndDrag.invoke(&list->gameObject());
    EXPECT_FALSE(list->cells()[2]->transform().children().front()->activeSelf());
    EXPECT_EQ(s.m_CollectionItem, 2);
}

// The market outlives the store's scene and keeps changing prices. Its update handler is called
// once directly and then left to the countdown, and neither may fault now that the store is gone.
TEST_F(Store, TheMarketsHandlerGoesQuietWhenTheStoreCloses) {
    ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
    frames(2);
    EXPECT_EQ(store(), nullptr);
    // Taken after the scene change, so that only faults from the updates below count.
    const uint64_t faults = world.faultCount();
    market().UpdateAction();
    market().time = 0;
    frames(400);
    EXPECT_EQ(world.faultCount(), faults);
}

}  // namespace
