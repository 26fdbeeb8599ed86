/*
 * Checks how a blast changes a tilemap: which cells break, what they leave behind and how
 * neighbouring cells react. Tests paint tiles through the fixture, call checkTileMapeDestory with
 * a centre and radius, and read the map back at once. World frames are stepped just where an
 * effect needs time, such as crumbling walls or a pushed pickup. Cells are judged by their corner
 * at integer coordinates, so a blast centred on a corner with radius 0 hits exactly that cell.
 */
#include "bombs/DestoryTilemap.hpp"

#include <gtest/gtest.h>

#include "bombs/TileBreakFixture.hpp"
#include "market/collection/CollectionManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/TempDataFolder.hpp"

using bombtest::TileBreakFixture;

namespace {

// The expected picture has one string per row, highest y first, with '#' for a tile that stays and
// '.' for a broken one.
struct RadiusCase {
    const char* name;
    bc::Vec2 pos;
    float r;
    std::vector<std::string> after;
};

}  // namespace

TEST_F(TileBreakFixture, BreaksTheCellsWhoseCornerLiesInTheCircle) {
    // For radius 2 around (2.5, 2.5), corner (1, 2) is about 1.58 away and breaks, while (1, 1) is
    // about 2.12 away and stays. That gives the rounded shape.
    const RadiusCase cases[] = {
        {"r1 centre", {2.5f, 2.5f}, 1.f, {"######", "######", "##..##", "##..##", "######", "######"}},
        {"r2 centre", {2.5f, 2.5f}, 2.f, {"######", "##..##", "#....#", "#....#", "##..##", "######"}},
        {"r3 centre", {2.5f, 2.5f}, 3.f, {"#....#", "......", "......", "......", "......", "#....#"}},
        // Corners exactly r away break too.
        {"r1 on a corner", {2.f, 2.f}, 1.f, {"######", "######", "##.###", "#...##", "##.###", "######"}},
        {"r0 on a corner", {2.f, 2.f}, 0.f, {"######", "######", "######", "##.###", "######", "######"}},
    };
    for (const RadiusCase& c : cases) {
        // Refilling gives each case a whole map, so holes from the previous one do not carry over.
        fill(6, 6, &earth);
        breaker->checkTileMapeDestory(c.pos, c.r);
        EXPECT_EQ(picture(6, 6), c.after) << c.name;
    }
}

TEST_F(TileBreakFixture, NegativeCellsAreNeverBroken) {
    for (int x = -2; x < 2; ++x)
        for (int y = -2; y < 2; ++y) map->setTile({x, y}, &earth);
    // Radius 5 covers the whole painted block, so the cells that survive do so because of a
    // negative coordinate and not because of distance.
    breaker->checkTileMapeDestory({0.f, 0.f}, 5.f);
    EXPECT_TRUE(map->hasTile({-1, 0}));
    EXPECT_TRUE(map->hasTile({0, -1}));
    EXPECT_TRUE(map->hasTile({-2, -2}));
    EXPECT_FALSE(map->hasTile({0, 0}));
    EXPECT_FALSE(map->hasTile({1, 1}));
}

TEST_F(TileBreakFixture, MoneyTilesBurstIntoTheirPickupPushedUp) {
    fill(4, 1, &earth);
    map->setTile({1, 0}, &green);
    map->setTile({2, 0}, &red);
    // Corners (1, 0) and (2, 0) are 0.5 from the centre and break. The plain cell at (0, 0) is 1.5
    // away and stays.
    breaker->checkTileMapeDestory({1.5f, 0.f}, 0.6f);
    EXPECT_FALSE(map->hasTile({1, 0}));
    EXPECT_FALSE(map->hasTile({2, 0}));
    EXPECT_TRUE(map->hasTile({0, 0}));
    ASSERT_EQ(copiesNamed("MoneyGreen"), 1);
    ASSERT_EQ(copiesNamed("MoneyRed"), 1);
    bc::GameObject* g = world.find("MoneyGreen");
    // The pickup appears at the cell's corner, not at its middle.
    EXPECT_FLOAT_EQ(g->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(g->transform().position().y, 0.f);
}

TEST_F(TileBreakFixture, AMoneyTileOfAnotherKindBreaksWithoutAPickup) {
    // Gives the entry a kind that matches neither pickup. The tile must still break, just without
    // a drop.
    breaker->moneyTiles[0].kind = MoneyTile::_kind(2);
    map->setTile({1, 0}, &green);
    breaker->checkTileMapeDestory({1.f, 0.f}, 0.5f);
    EXPECT_FALSE(map->hasTile({1, 0}));
    EXPECT_EQ(copiesNamed("MoneyGreen"), 0);
    EXPECT_EQ(copiesNamed("MoneyRed"), 0);
}

TEST_F(TileBreakFixture, AMoneyPickupIsPushedUpward) {
    map->setTile({3, 3}, &green);
    breaker->checkTileMapeDestory({3.f, 3.f}, 0.f);
    bc::GameObject* g = world.find("MoneyGreen");
    ASSERT_NE(g, nullptr);
    frames(2);  // the push acts over the first physics step
    EXPECT_GT(g->getComponent<bc::Rigidbody2D>()->velocity().y, 5.f);
}

TEST_F(TileBreakFixture, WallsWithstandTheBlastAndSwitchesCrumbleTheirLine) {
    // Row 2: wall wall switch wall earth wall; column 2 above the switch: wall.
    const bc::TileAsset* row[6] = {&wall, &wall, &sw, &wall, &earth, &wall};
    // The line is laid out so that walls lie on both sides of the switch and an earth tile cuts
    // off the last wall.
    for (int x = 0; x < 6; ++x) map->setTile({x, 2}, row[x]);
    map->setTile({2, 3}, &wall);
    map->setTile({2, 5}, &wall);  // past a gap: stays

    // The neighbours are a full unit away, so a radius of 0.5 tests the wall alone without setting
    // off the switch.
    breaker->checkTileMapeDestory({3.f, 2.f}, 0.5f);  // reaches the wall at (3, 2) only
    EXPECT_EQ(map->getTile({3, 2}), &wall);

    breaker->checkTileMapeDestory({2.f, 2.f}, 0.5f);
    EXPECT_FALSE(map->hasTile({2, 2}));  // the switch goes at once
    // Each wall keeps its look for startTime + changTime, shows frames 2 and 1, then goes; the
    // next wall out starts 0.1 s later.
    frames(7);  // ~0.12 s
    // Walls next to the switch start together in three directions, while (0, 2) is one step
    // further out and lags by about 0.1 s. The later checks therefore find it one look behind (1,
    // 2).
    EXPECT_EQ(map->getTile({1, 2}), &crumble2);
    EXPECT_EQ(map->getTile({3, 2}), &crumble2);
    EXPECT_EQ(map->getTile({2, 3}), &crumble2);
    EXPECT_EQ(map->getTile({0, 2}), &wall);
    frames(8);  // ~0.25 s
    EXPECT_EQ(map->getTile({1, 2}), &crumble1);
    EXPECT_EQ(map->getTile({0, 2}), &crumble2);
    frames(6);  // ~0.35 s
    EXPECT_FALSE(map->hasTile({1, 2}));
    EXPECT_FALSE(map->hasTile({3, 2}));
    EXPECT_FALSE(map->hasTile({2, 3}));
    EXPECT_EQ(map->getTile({0, 2}), &crumble1);
    frames(6);  // ~0.45 s
    EXPECT_FALSE(map->hasTile({0, 2}));
    EXPECT_EQ(map->getTile({4, 2}), &earth);  // the chain stops at other tiles
    EXPECT_EQ(map->getTile({5, 2}), &wall);
    EXPECT_EQ(map->getTile({2, 5}), &wall);
}

TEST_F(TileBreakFixture, ShadowMarksTheExposedNeighbours) {
    fill(3, 3, &earth);
    // Only the centre breaks. Its four side neighbours get the mark, but the diagonal cell checked
    // below and the hole itself do not.
    breaker->checkTileMapeDestory({1.f, 1.f}, 0.f);
    EXPECT_EQ(shadow->getTile({1, 2}), &shadowTile);
    EXPECT_EQ(shadow->getTile({1, 0}), &shadowTile);
    EXPECT_EQ(shadow->getTile({0, 1}), &shadowTile);
    EXPECT_EQ(shadow->getTile({2, 1}), &shadowTile);
    EXPECT_FALSE(shadow->hasTile({1, 1}));
    EXPECT_FALSE(shadow->hasTile({0, 0}));
    // A marked cell that breaks loses its mark.
    breaker->checkTileMapeDestory({1.f, 2.f}, 0.f);
    EXPECT_FALSE(shadow->hasTile({1, 2}));

    // With shadowRun off, breaking a cell must leave no mark on it.
    breaker->shadowRun = false;
    breaker->checkTileMapeDestory({0.f, 0.f}, 0.f);
    EXPECT_FALSE(shadow->hasTile({0, 0}));
    EXPECT_FALSE(shadow->hasTile({0, 1}) && shadow->getTile({0, 1}) != &shadowTile);
}

TEST_F(TileBreakFixture, AClearedCellLetsARayThroughInTheSameFrame) {
    fill(6, 1, &earth);
    auto& physics = bc::PhysicsService::of(world).world();
    const auto mask = bc::LayerMask::of(bombtest::kGroundLayer);
    // The ray starts at y = 3 and runs down 2.5 to y = 0.5, which is inside the bottom row, so it
    // hits while the cell is solid.
    ASSERT_TRUE(physics.raycast({2.5f, 3.f}, {0, -1}, 2.5f, mask));
    breaker->checkTileMapeDestory({2.5f, 0.f}, 0.5f);
    EXPECT_FALSE(map->hasTile({2, 0}));
    // No frame is stepped since the blast, so the collider must already be up to date. The last
    // ray, over a cell out of range, shows that the rest of the row still blocks.
    EXPECT_FALSE(physics.raycast({2.5f, 3.f}, {0, -1}, 2.5f, mask));
    EXPECT_TRUE(physics.raycast({0.5f, 3.f}, {0, -1}, 2.5f, mask));
}

TEST_F(TileBreakFixture, ABoxIsDestroyedWithoutAMarket) {
    map->setTile({1, 1}, &box);
    breaker->checkTileMapeDestory({1.f, 1.f}, 0.f);
    EXPECT_FALSE(map->hasTile({1, 1}));
}

// Stands in for a real item. ID starts at -1, so finding 1 on a dropped copy shows that the
// record's _ID was written to it.
struct DropProbe : bc::Component {
    int ID = -1;
};
BC_COMPONENT(DropProbe) {
    t.field("ID", &DropProbe::ID);
}

TEST_F(TileBreakFixture, BoxDropsFollowTheMarketDrawAndNothingWhenItMatchesNone) {
    TempDataFolder data;
    // Reloaded after the temporary folder is set up, so values held from earlier tests are not
    // used.
    bc::Preferences::shared().reload();
    bc::GameObject itemPre("Gem");
    itemPre.addComponent<DropProbe>();
    auto* market = world.createObject("Market")->addComponent<CollectionManager>();
    market->ResetDate = true;  // stays idle: the list below is the whole market
    market->BronF = 1.f;
    CollectionItem_Lit bomb;
    bomb.BronF = 1.f;
    bomb.max = 1.f;
    market->collectionItems_Total = {bomb};

    // A one-record list: every draw lands on the bomb's bound and matches no record.
    map->setTile({1, 1}, &box);
    breaker->checkTileMapeDestory({1.f, 1.f}, 0.f);
    EXPECT_FALSE(map->hasTile({1, 1}));
    EXPECT_EQ(copiesNamed("Gem"), 0);

    CollectionItem_Lit gem;
    gem._ID = 1;
    gem.BronF = 1.f;
    gem.min = 1.f;
    gem.max = 2.f;
    gem.CollectionItem.reset(&itemPre);
    market->collectionItems_Total.push_back(gem);
    int dropped = 0;
    // The count is assigned and not added up, because copiesNamed already includes the copies from
    // earlier rounds. The check after the loop allows one draw in ten to miss.
    for (int k = 0; k < 10; ++k) {
        map->setTile({1, 1}, &box);
        breaker->checkTileMapeDestory({1.f, 1.f}, 0.f);
        dropped = copiesNamed("Gem");
    }
    EXPECT_GE(dropped, 9);
    bc::GameObject* g = world.find("Gem");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getComponent<DropProbe>()->ID, 1);

    // A market chance of 0 stops drops altogether: the box still breaks and the count stays where
    // it was.
    market->BronF = 0.f;
    map->setTile({1, 1}, &box);
    breaker->checkTileMapeDestory({1.f, 1.f}, 0.f);
    EXPECT_FALSE(map->hasTile({1, 1}));
    EXPECT_EQ(copiesNamed("Gem"), dropped);
}

TEST_F(TileBreakFixture, AboutFourCellsInFivePuff) {
    fill(20, 20, &earth);
    // The farthest corner, (0, 0), is about 14.1 from the centre, so radius 30 breaks all 400
    // cells. Puffs are random, so the count may fall between 280 and 360 around the expected 320.
    breaker->checkTileMapeDestory({10.f, 10.f}, 30.f);
    const int puffs = copiesNamed("Puff");
    EXPECT_GT(puffs, 400 * 0.7);
    EXPECT_LT(puffs, 400 * 0.9);
}
