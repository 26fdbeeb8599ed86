/*
 * Holds the shipped catalogue to what the market and the sprite sheet need, then feeds the parser
 * bad text. load() supplies the real entries, which are matched against the sheet's JSON and
 * priced by MarketModel::prepare, so editing an item's weight or icon can fail a test with no code
 * changed. parse() takes its text directly, and whatever it leaves out has to show up in the log
 * ring.
 */
#include "market/collection/ItemCatalog.hpp"

#include <gtest/gtest.h>

#include <set>

#include "market/collection/MarketModel.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/storage/JsonIO.hpp"
#include "support/WorldTest.hpp"

namespace {

TEST(ItemCatalog, ShippedItemsAreCompleteAndEachHasItsOwnIcon) {
    ItemCatalog c = ItemCatalog::load();
    auto weapons = c.weaponItems();
    auto items = c.collectionItems();
    ASSERT_GE(weapons.size(), 1u);
    EXPECT_GE(items.size(), 12u);
    // The bomb must stay first: MarketModel::randomItem never picks record 0, so another item in
    // that place would never drop.
    EXPECT_EQ(c.entries().front().name, "Bomb");

    auto sheetText = bc::readAssetText("sprites/collectibles.json");
    ASSERT_TRUE(sheetText);
    nlohmann::ordered_json sheet;
    ASSERT_TRUE(bc::JsonIO::parse(*sheetText, sheet));
    std::set<std::string> names, icons;
    for (const auto& e : c.entries()) {
        EXPECT_FALSE(e.name.empty());
        EXPECT_FALSE(e.record.introduction.empty()) << e.name;
        EXPECT_GT(e.record.BronF, 0.f) << e.name;
        EXPECT_LE(e.record.BronF, 1.f) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(icons.insert(e.icon).second) << e.icon;
        // Must stop the test when the icon is missing, because operator[] on a non-const JSON
        // object would add an empty entry instead of failing.
        ASSERT_TRUE(sheet["sprites"].contains(e.icon)) << e.icon;
        const auto& rows = sheet["sprites"][e.icon]["rows"];
        ASSERT_EQ(rows.size(), 12u) << e.icon;
        for (const auto& r : rows) {
            ASSERT_EQ(r.get<std::string>().size(), 12u) << e.icon;
            for (char ch : r.get<std::string>())
                EXPECT_TRUE(sheet["palette"].contains(std::string(1, ch))) << e.icon;
        }
    }
}

TEST(ItemCatalog, WeightsGiveASpreadOfPrices) {
    ItemCatalog c = ItemCatalog::load();
    auto list = c.weaponItems();
    for (auto& it : c.collectionItems()) list.push_back(it);
    bc::Random::seed(1);
    MarketModel::prepare(list, 4, 100);
    // Starts at 1 to keep the bomb out of the range; it is compared with the cheapest of the
    // others below.
    int lo = list[1].startMoney, hi = list[1].startMoney;
    for (size_t i = 1; i < list.size(); ++i) {
        lo = std::min(lo, list[i].startMoney);
        hi = std::max(hi, list[i].startMoney);
    }
    // The bomb is the everyday item; the rarest find is worth a hundred common ones, not a million.
    EXPECT_LT(list[0].startMoney, lo);
    EXPECT_GE(lo, 100);
    EXPECT_GE(hi, 50 * lo);
    EXPECT_LE(hi, 200000);
}

TEST(ItemCatalog, BadCatalogueTextGivesNothingAndSaysSo) {
    testworld::QuietLog quiet;
    EXPECT_TRUE(ItemCatalog::parse("{\"weaponItems\": [", "items.json").entries().empty());
    EXPECT_FALSE(bc::recentLogLines().empty()) << "the broken text is reported";
    // Emptied so that the last check sees only what the second parse logs.
    bc::clearLogRing();
    auto c = ItemCatalog::parse(
        R"({"weaponItems":[{"name":"x"}],"collectionItems":[{"name":"y","BronF":0.5}]})", "items.json");
    // y survives without an icon or introduction; x, which has no weight either, does not.
    ASSERT_EQ(c.entries().size(), 1u);
    EXPECT_EQ(c.entries()[0].name, "y");
    EXPECT_FALSE(bc::recentLogLines().empty()) << "the weapon it drops is reported";
}

}  // namespace
