/*
 * Runs the cave generator on two empty tilemaps, a breakable one (A) and a fixed one (B), and
 * checks what its passes write. A test sets the pass switches and run, then steps the world once;
 * the generator does the passes that are on and turns their switches off. Passes build on each
 * other's tiles: money replaces rock, rooms are cut into the filled map and boxes stand on the
 * floors left. Random choices come from the shared bc::Random, so a test that compares caves must
 * seed it first.
 */
#include "cave/RandomMapBronManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/main_menu/HardSendManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "support/WorldTest.hpp"

namespace {

struct GeneratorTest : testworld::WorldTest {
    bc::TileAsset earth{"g_earth", "g_earth"};
    bc::TileAsset rock{"g_rock", "g_rock"};
    bc::TileAsset frame{"g_room", "g_room"};
    bc::TileAsset money{"g_money", "g_money"};
    bc::TileAsset box{"g_box", "g_box"};
    bc::TileAsset stone{"g_stone", "g_stone"};
    bc::TileAsset border{"g_border", "g_border"};
    bc::Tilemap* A = nullptr;
    bc::Tilemap* B = nullptr;
    RandomMapBronManager* gen = nullptr;

    void SetUp() override {
        A = world.createObject("Destory")->addComponent<bc::Tilemap>();
        B = world.createObject("Undestory")->addComponent<bc::Tilemap>();
        gen = world.createObject("Generator")->addComponent<RandomMapBronManager>();
        gen->tileMaps = {{bc::Ref<bc::Tilemap>(A), TileMaps::Destory},
                         {bc::Ref<bc::Tilemap>(B), TileMaps::Undestory}};
        gen->earthTiles = {{&earth, 1.f}};
        gen->rockTiles = {{&rock, 0.7f}, {&earth, 0.3f}};
        gen->roomTiles = {{&frame, 1.f}};
        gen->moneyTiles = {{&money, 1.f}};
        gen->boxTiles = {{&box, 1.f}};
        gen->attackStoneTiles = {{&stone, 1.f}};
        gen->Bg_Border = {{&border, 1.f}};
        // Width 12 and height 60, counted right and down from the origin, which is the top left
        // cell. The map covers columns 2 to 13 and rows 70 down to 11, with border columns 0, 1,
        // 14 and 15.
        gen->mapeSize_WH = {12, 60};
        gen->mapOrginPos = {2, 70};
        gen->roomF = 0.5f;
        // In the room limits x is the height and y the width, and the maximum is exclusive:
        // heights run from 4 to 7 and widths from 5 to 9.
        gen->roomHW_min = {4, 5};
        gen->roomHW_max = {8, 10};
        gen->bronMoeny_F = 0.1f;
        gen->bronBox_F = 0.2f;
    }

    void switchAll(bool on) {
        gen->run = gen->BronEarth = gen->BronRock = gen->BronRoom = gen->BronMoney = gen->BronBox =
            gen->BronBG = on;
    }
    void generate(uint64_t seed) {
        bc::Random::seed(seed);
        A->grid().clearAll();
        B->grid().clearAll();
        // RandomTile keeps the spans it works out in the list and uses stored ones as they are.
        // Zeroing them makes it derive them from the weights again.
        for (auto* list : {&gen->rockTiles, &gen->earthTiles})
            for (TileBron& t : *list) t.min = t.max = 0.f;
        switchAll(true);
        world.step();
    }
    // Every cell of both grids around the map, as text.
    std::string cells() const {
        std::string s;
        // Rows go down to 0 because the last room can hang below the map's lowest row, 11. With
        // drops of 15 and heights of 7, the three tops are 55, 33 and 11, and the last floor is at
        // row 5.
        for (int y = 75; y >= 0; --y) {
            for (int x = -2; x < 20; ++x) {
                const bc::TileAsset* t = A->getTile({x, y});
                const bc::TileAsset* b = B->getTile({x, y});
                // A fixed tile hides a breakable one. Otherwise the letter after "g_" stands for
                // the tile, so rock and room frame both read as r.
                s += b ? 'B' : t ? t->name[2] : '.';
            }
            s += '\n';
        }
        return s;
    }
    int X0() const { return gen->mapOrginPos.x; }
    int Y0() const { return gen->mapOrginPos.y; }
    int W() const { return gen->mapeSize_WH.x; }
    int H() const { return gen->mapeSize_WH.y; }
};

TEST_F(GeneratorTest, FillsTheMapRectangleAndTwoBorderColumnsEachSide) {
    switchAll(false);
    gen->run = gen->BronEarth = gen->BronBG = true;
    B->setTile({X0() - 1, Y0() - 3}, &rock);  // a hand-placed cell stays
    world.step();
    // The scan goes one cell past the borders and one row above and below the map, so a tile
    // written outside the rectangle is caught too.
    for (int x = X0() - 3; x <= X0() + W() + 2; ++x)
        for (int y = Y0() + 1; y >= Y0() - H(); --y) {
            const bool inMap = x >= X0() && x < X0() + W() && y <= Y0() && y > Y0() - H();
            const bool inBorder =
                !inMap && x >= X0() - 2 && x <= X0() + W() + 1 && y <= Y0() && y > Y0() - H();
            EXPECT_EQ(A->getTile({x, y}), inMap ? &earth : nullptr) << x << "," << y;
            const bc::TileAsset* expectB = inBorder ? &border : nullptr;
            // The border pass fills only cells that are still empty, so the rock placed beforehand
            // at (1, 67) must survive it.
            if (x == X0() - 1 && y == Y0() - 3) expectB = &rock;
            EXPECT_EQ(B->getTile({x, y}), expectB) << x << "," << y;
        }
    EXPECT_FALSE(gen->run);
    EXPECT_FALSE(gen->BronEarth);
    EXPECT_FALSE(gen->BronBG);
}

TEST_F(GeneratorTest, SizesPastTheLimitsMakeNoCaveAndSaySo) {
    struct Case {
        bc::Cell size, origin, roomMax;
        const char* says;
    } cases[] = {
        {{8000, 8000}, {2, 70}, {8, 10}, "mapeSize_WH 8000 x 8000 is outside"},
        {{12, -5}, {2, 70}, {8, 10}, "mapeSize_WH 12 x -5"},
        {{12, 60}, {2, 2000000000}, {8, 10}, "mapOrginPos 2 x 2000000000 is outside"},
        {{12, 60}, {2, 70}, {1 << 20, 10}, "room size 1048576 x 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        gen->mapeSize_WH = c.size;
        gen->mapOrginPos = c.origin;
        gen->roomHW_max = c.roomMax;
        // Emptied for each case, so that a message from the case before cannot satisfy the search
        // below.
        bc::clearLogRing();
        switchAll(true);
        world.step();
        // A refused size still uses up the request: run and the switches go off although neither
        // grid receives a tile.
        EXPECT_FALSE(gen->run);
        EXPECT_FALSE(gen->BronEarth);
        EXPECT_EQ(A->boundsSize(), (bc::Cell{0, 0}));
        EXPECT_EQ(B->boundsSize(), (bc::Cell{0, 0}));
        bool said = false;
        for (auto& l : bc::recentLogLines())
            said |= l.find(c.says) != std::string::npos && l.find("no cave is made") != std::string::npos;
        EXPECT_TRUE(said);
    }
}

TEST_F(GeneratorTest, RoomsHangInAChainDownTheMiddleWithinTheirRanges) {
    for (uint64_t seed : {1u, 2u, 3u, 40u, 99u}) {
        generate(seed);
        // Half of 60 rows is 30 for rooms; 30 / 8 gives 3 rooms, and the other 30 rows shared
        // among them give a gap of 10. The divisor is the exclusive maximum height, and both
        // divisions drop the remainder.
        const int roomRows = int(gen->roomF * float(H()));
        const int count = roomRows / gen->roomHW_max.x;
        const int gap = (H() - roomRows) / count;
        ASSERT_EQ(int(gen->rooms.size()), count) << seed;
        int cursorY = Y0(), prevH = 0;
        for (const room& r : gen->rooms) {
            EXPECT_GE(r.w, gen->roomHW_min.y);
            EXPECT_LT(r.w, gen->roomHW_max.y);
            EXPECT_GE(r.h, gen->roomHW_min.x);
            EXPECT_LT(r.h, gen->roomHW_max.x);
            EXPECT_EQ(r.orginPos.x, X0() + W() / 2 - r.w / 2);
            // Rows between the bottom of the room above, or the map's top for the first room, and
            // this room's top. With a gap of 10 it is 11 to 15, so the first top lies between rows
            // 59 and 55.
            const int drop = cursorY - prevH - r.orginPos.y;
            EXPECT_GE(drop, gap + 1) << seed;
            EXPECT_LE(drop, gap + 5) << seed;
            cursorY = r.orginPos.y;
            prevH = r.h;
            // A frame one cell thick around an empty inside (boxes may stand on its floor).
            for (int x = r.orginPos.x; x < r.orginPos.x + r.w; ++x)
                for (int y = r.orginPos.y; y > r.orginPos.y - r.h; --y) {
                    // orginPos is the room's top left cell and is counted in its size, hence the -
                    // 1 on the right and the + 1 at the bottom.
                    const bool edge = x == r.orginPos.x || x == r.orginPos.x + r.w - 1 || y == r.orginPos.y ||
                                      y == r.orginPos.y - r.h + 1;
                    const bc::TileAsset* t = A->getTile({x, y});
                    if (edge)
                        EXPECT_EQ(t, &frame) << seed << " " << x << "," << y;
                    else
                        EXPECT_TRUE(t == nullptr || t == &box) << seed << " " << x << "," << y;
                }
        }
    }
}

TEST_F(GeneratorTest, RoomCountEdgeCases) {
    struct Case {
        const char* name;
        float roomF;
        bc::Cell hwMin, hwMax, size;
        size_t rooms;
        int firstW;
    };
    // A maximum height of 0 must give no rooms instead of a division by zero. A share of 0.1
    // leaves 6 rows, and 6 / 8 is 0 rooms. In the last case the width can only be 20 and is cut to
    // the map's 12; centring puts it at column 2, the left edge, so it moves to 3 and covers 3 to
    // 14.
    const Case cases[] = {
        {"no height bound", 0.5f, {4, 5}, {0, 10}, {12, 60}, 0, 0},
        {"share below one room", 0.1f, {4, 5}, {8, 10}, {12, 60}, 0, 0},
        {"wider than the map", 0.5f, {4, 20}, {8, 21}, {12, 60}, 3, 12},
    };
    for (const Case& c : cases) {
        switchAll(false);
        gen->run = gen->BronEarth = gen->BronRoom = true;
        gen->roomF = c.roomF;
        gen->roomHW_min = c.hwMin;
        gen->roomHW_max = c.hwMax;
        gen->mapeSize_WH = c.size;
        world.step();
        ASSERT_EQ(gen->rooms.size(), c.rooms) << c.name;
        if (c.rooms) {
            EXPECT_EQ(gen->rooms[0].w, c.firstW) << c.name;
            // Narrowed to the map, then moved off the left edge: it reaches one column past the right.
            EXPECT_EQ(gen->rooms[0].orginPos.x, X0() + 1) << c.name;
        }
    }
}

TEST_F(GeneratorTest, BoxesStandOnlyOnFloorsBesideWallsAndNeverOverTheFixedGrid) {
    gen->bronBox_F = 0.5f;
    int boxes = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        generate(seed);
        for (int x = X0(); x < X0() + W(); ++x)
            for (int y = Y0() - 1; y >= Y0() - H(); --y) {
                if (A->getTile({x, y}) != &box) continue;
                ++boxes;
                EXPECT_TRUE(A->hasTile({x, y - 1})) << seed << " " << x << "," << y;
                // A wall beside it, or a box below that it grew up from.
                EXPECT_TRUE(A->hasTile({x - 1, y}) || A->hasTile({x + 1, y}) ||
                            A->getTile({x, y - 1}) == &box)
                    << seed << " " << x << "," << y;
                EXPECT_FALSE(B->hasTile({x, y}));
            }
        EXPECT_EQ(A->getTile({X0(), Y0()}) == &box, false) << "the top row has no boxes";
    }
    // Without a minimum number of boxes, the checks in the loop could pass by never meeting one.
    EXPECT_GT(boxes, 20);

    // Cells of the fixed grid inside a room stay box-free.
    switchAll(false);
    // A small pit built by hand: a floor on row 0, walls at columns 0 and 5, and fixed tiles in
    // the four cells between them. At a chance of 1 those cells would take boxes, so only the
    // fixed grid can keep them out.
    A->grid().clearAll();
    for (int x = 0; x < 6; ++x) A->setTile({x, 0}, &rock);
    A->setTile({0, 1}, &rock);
    A->setTile({5, 1}, &rock);
    for (int x = 1; x < 5; ++x) B->setTile({x, 1}, &border);
    gen->mapOrginPos = {0, 2};
    gen->mapeSize_WH = {6, 2};
    gen->bronBox_F = 1.f;
    gen->run = gen->BronBox = true;
    world.step();
    for (int x = 1; x < 5; ++x) EXPECT_FALSE(A->hasTile({x, 1})) << x;
}

TEST_F(GeneratorTest, MoneyShareFollowsTheChanceAndSparesStonesAndTheTopRow) {
    switchAll(false);
    // A single rock entry leaves no holes, so every scanned cell could turn into money and the
    // share can be compared with the chance directly.
    gen->rockTiles = {{&rock, 1.f}};
    gen->bronMoeny_F = 0.2f;
    long moneyCells = 0, scanned = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        bc::Random::seed(seed);
        A->grid().clearAll();
        gen->run = gen->BronRock = gen->BronMoney = true;
        world.step();
        for (int x = X0(); x < X0() + W(); ++x) {
            EXPECT_EQ(A->getTile({x, Y0()}), &rock) << "top row";
            for (int y = Y0() - 1; y > Y0() - H(); --y) {
                ++scanned;
                moneyCells += A->getTile({x, y}) == &money;
            }
        }
    }
    // 40 seeds of 12 columns and 59 rows make 28320 cells. For a share of 0.2 the standard
    // deviation is about 0.0024, so the tolerance is some four times that.
    EXPECT_NEAR(double(moneyCells) / double(scanned), 0.2, 0.01);

    // Stones and the row below the map: stones stay, a tile below the map is scanned.
    A->grid().clearAll();
    for (int x = X0(); x < X0() + W(); ++x) {
        A->setTile({x, Y0() - 5}, &stone);
        A->setTile({x, Y0() - H()}, &rock);
    }
    // At a chance of 1 the outcome no longer depends on the draw: whatever stays unchanged was
    // skipped by rule.
    gen->bronMoeny_F = 1.f;
    gen->run = gen->BronMoney = true;
    world.step();
    for (int x = X0(); x < X0() + W(); ++x) {
        EXPECT_EQ(A->getTile({x, Y0() - 5}), &stone);
        EXPECT_EQ(A->getTile({x, Y0() - H()}), &money);
        // Money replaces a tile that is there and never fills an empty cell.
        EXPECT_FALSE(A->hasTile({x, Y0() - 6}));
    }
}

TEST_F(GeneratorTest, TheSameSeedGivesTheSameCaveAndAnotherSeedAnother) {
    generate(1234);
    const std::string first = cells();
    // A copy, because the next generate() replaces gen->rooms.
    const std::vector<room> rooms = gen->rooms;
    generate(1234);
    EXPECT_EQ(cells(), first);
    ASSERT_EQ(gen->rooms.size(), rooms.size());
    for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(gen->rooms[i].orginPos, rooms[i].orginPos);
    generate(1235);
    EXPECT_NE(cells(), first);
}

TEST_F(GeneratorTest, WeightedPicks) {
    // One entry: its tile whatever its weight.
    std::vector<TileBron> one = {{&rock, 0.f}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RandomMapBronManager::RandomTile(one), &rock);

    // An entry without a tile makes holes in proportion to its weight.
    std::vector<TileBron> holes = {{&rock, 0.75f}, {nullptr, 0.25f}};
    int empty = 0;
    bc::Random::seed(5);
    for (int i = 0; i < 4000; ++i) empty += RandomMapBronManager::RandomTile(holes) == nullptr;
    EXPECT_NEAR(empty / 4000.0, 0.25, 0.03);
    // The weights are laid end to end in list order: rock takes 0 to 0.75 and the hole 0.75 to 1.
    // A draw in the second span returns that entry's null tile.
    EXPECT_FLOAT_EQ(holes[0].max, 0.75f);
    EXPECT_FLOAT_EQ(holes[1].min, 0.75f);
    EXPECT_FLOAT_EQ(holes[1].max, 1.f);

    // Stored bounds are used as they are: here only the second entry's span can be drawn.
    std::vector<TileBron> stored = {{&rock, 1.f, 5.f, 6.f}, {&earth, 1.f, 0.f, 1.f}};
    for (int i = 0; i < 50; ++i) {
        const bc::TileAsset* t = RandomMapBronManager::RandomTile(stored);
        // The rock's span of 5 to 6 is never reached although its weight is 1. A null result
        // passes too, since a draw outside both spans picks no tile.
        EXPECT_TRUE(t == &earth || t == nullptr);
    }
}

TEST_F(GeneratorTest, TheDifficultyCarrierSetsTheMoneyChanceAndItsAbsenceKeepsTheScenes) {
    gen->bronMoeny_F = 0.33f;
    switchAll(false);
    world.step();
    EXPECT_FLOAT_EQ(gen->bronMoeny_F, 0.33f);

    // Declared before w2 and therefore destroyed after it, so the folder is there for the whole
    // life of that world.
    TempDataFolder data;
    bc::World w2;
    auto* carrier = w2.createObject("Hard")->addComponent<HardSendManager>();
    // The generator takes this value on its first step, in place of its own 0.5. The fixture's
    // world above has no carrier, so there 0.33 stays.
    carrier->moneySpwanF = 0.2f;
    auto* g2 = w2.createObject("Gen")->addComponent<RandomMapBronManager>();
    g2->bronMoeny_F = 0.5f;
    g2->tileMaps = {
        {bc::Ref<bc::Tilemap>(w2.createObject("D")->addComponent<bc::Tilemap>()), TileMaps::Destory}};
    w2.step();
    EXPECT_FLOAT_EQ(g2->bronMoeny_F, 0.2f);
}

TEST_F(GeneratorTest, AFailingPassLogsAndLeavesTheLaterPassesOn) {
    switchAll(true);
    // With its chance above zero, the money pass needs a tile to pick and fails on the empty list.
    gen->moneyTiles.clear();
    world.step();
    const auto lines = bc::recentLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ERROR:MapeMaker//") != std::string::npos;
    }));
    EXPECT_FALSE(gen->run);
    // The failed pass and run are off, so the next frame does not try again by itself. Rooms and
    // boxes come after money and were not reached, so their switches are still on.
    EXPECT_FALSE(gen->BronMoney);
    EXPECT_FALSE(gen->BronRock);
    EXPECT_TRUE(gen->BronRoom);
    EXPECT_TRUE(gen->BronBox);
    EXPECT_TRUE(A->hasTile({X0(), Y0()}));  // tiles already written stay
}

}  // namespace
