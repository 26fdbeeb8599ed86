/*
 * Pins down the tile grid's rules: how cells map to world points and 16 x 16 chunks, how bounds
 * and storage grow, and which writes count as changes. Chunk versions and listeners both depend on
 * that last rule, since rewriting the same tile must disturb neither. The remaining tests cover
 * slope geometry, where a line across a cell is clipped into a polygon and one tile's end height
 * starts the next. Negative coordinates recur because rounding towards zero would go wrong there.
 */
#include "platform/tiles/TileGrid.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bc {
namespace {

// Tiles are compared by address, so these two stay distinct assets however alike their fields are.
TileAsset rock{"rock", "rock", TileShape::Full};
TileAsset gold{"gold", "gold", TileShape::Full};

TEST(TileGrid, SetGetAndEmptyClears) {
    TileGrid g;
    EXPECT_FALSE(g.hasTile({3, 4}));
    EXPECT_EQ(g.getTile({3, 4}), nullptr);
    g.setTile({3, 4}, &rock);
    g.setTile({-17, -1}, &gold);
    EXPECT_EQ(g.getTile({3, 4}), &rock);
    EXPECT_EQ(g.getTile({-17, -1}), &gold);
    // The mirrored cell must stay empty, which would catch x and y being swapped in the index.
    EXPECT_FALSE(g.hasTile({4, 3}));
    g.setTile({3, 4}, &gold);
    EXPECT_EQ(g.getTile({3, 4}), &gold);
    g.setTile({3, 4}, nullptr);
    EXPECT_FALSE(g.hasTile({3, 4}));
    EXPECT_EQ(g.getTile({-17, -1}), &gold);
}

// Flooring matters below zero: -0.01 belongs to cell -1, where truncation would give 0 and make
// cell 0 two units wide.
TEST(TileGrid, CellToWorldIsTheCornerAndWorldToCellFloors) {
    EXPECT_EQ(TileGrid::cellToWorld({3, -2}), Vec2(3, -2));
    struct {
        Vec2 world;
        Cell cell;
    } cases[] = {
        {{0.0f, 0.0f}, {0, 0}},    {{0.99f, 0.5f}, {0, 0}},    {{1.0f, 1.0f}, {1, 1}},
        {{-0.01f, 2.5f}, {-1, 2}}, {{-1.0f, -1.0f}, {-1, -1}}, {{-1.5f, -16.5f}, {-2, -17}},
    };
    for (auto& c : cases) EXPECT_EQ(TileGrid::worldToCell(c.world), c.cell) << c.world.x << ", " << c.world.y;
}

TEST(TileGrid, BoundsStartAtOriginAndOnlyGrow) {
    TileGrid g;
    EXPECT_EQ(g.boundsSize(), (Cell{0, 0}));
    g.setTile({5, 3}, &rock);
    EXPECT_EQ(g.boundsOrigin(), (Cell{0, 0}));
    // The size counts cells from the origin to the furthest tile inclusive, so a tile at x 5 gives
    // width 6.
    EXPECT_EQ(g.boundsSize(), (Cell{6, 4}));
    g.setTile({9, 1}, &rock);
    EXPECT_EQ(g.boundsSize(), (Cell{10, 4}));
    // Clearing never shrinks, and a clear alone never grows.
    g.setTile({9, 1}, nullptr);
    g.setTile({40, 40}, nullptr);
    EXPECT_EQ(g.boundsSize(), (Cell{10, 4}));
    g.setTile({-2, -3}, &rock);
    EXPECT_EQ(g.boundsOrigin(), (Cell{-2, -3}));
    // x now runs from -2 to 9, which is 12 cells, and y from -3 to 3, which is 7. The cleared tile
    // at x 9 still counts.
    EXPECT_EQ(g.boundsSize(), (Cell{12, 7}));
}

TEST(TileGrid, ChunkVersionsMoveOnlyForTheTouchedChunk) {
    TileGrid g;
    g.setTile({0, 0}, &rock);
    g.setTile({20, 0}, &rock);
    g.setTile({-1, -1}, &rock);
    // Read after the setup writes, so only the later writes can move them.
    uint32_t a = g.chunkVersion({0, 0}), b = g.chunkVersion({1, 0}), c = g.chunkVersion({-1, -1});
    // Cell 15 is the last one in chunk 0 on both axes, so an off-by-one in the chunk division
    // would touch a neighbour instead.
    g.setTile({15, 15}, &gold);
    EXPECT_GT(g.chunkVersion({0, 0}), a);
    EXPECT_EQ(g.chunkVersion({1, 0}), b);
    EXPECT_EQ(g.chunkVersion({-1, -1}), c);
    // Writing what is already there changes nothing.
    uint32_t now = g.chunkVersion({0, 0});
    g.setTile({15, 15}, &gold);
    EXPECT_EQ(g.chunkVersion({0, 0}), now);
    // Cell -16 is the first in chunk -1, and clearing a cell that is already empty is no change
    // either.
    g.setTile({-16, -16}, nullptr);
    EXPECT_EQ(g.chunkVersion({-1, -1}), c);
}

TEST(TileGrid, ChunksGrowInEveryDirectionKeepingTiles) {
    TileGrid g;
    g.setTile({0, 0}, &rock);
    g.setTile({100, 50}, &gold);
    g.setTile({-70, -33}, &gold);
    g.setTile({-70, 50}, &rock);
    EXPECT_EQ(g.getTile({0, 0}), &rock);
    EXPECT_EQ(g.getTile({100, 50}), &gold);
    EXPECT_EQ(g.getTile({-70, -33}), &gold);
    EXPECT_EQ(g.getTile({-70, 50}), &rock);
    // Chunk indices floor: -70 / 16 is -4.4, giving -5, and -33 / 16 is -2.1, giving -3. The far
    // tile (100, 50) is in chunk (6, 3), so the counts are 6 + 5 + 1 = 12 and 3 + 3 + 1 = 7.
    EXPECT_EQ(g.chunkMin(), (Cell{-5, -3}));
    EXPECT_EQ(g.chunkCount(), (Cell{12, 7}));
}

// Keeps a count and only the latest change, enough to tell a skipped notification from a wrong
// one.
struct Recorder : TileGridListener {
    int changes = 0;
    bool destroyed = false;
    Cell last;
    const TileAsset* before = nullptr;
    const TileAsset* after = nullptr;
    void tileChanged(Cell c, const TileAsset* b, const TileAsset* a) override {
        ++changes;
        last = c;
        before = b;
        after = a;
    }
    void gridDestroyed() override { destroyed = true; }
};

TEST(TileGrid, ListenersHearRealChangesAndTheGridsEnd) {
    // Declared outside the block so that it outlives the grid, which calls it while being
    // destroyed.
    Recorder r;
    {
        TileGrid g;
        g.addListener(&r);
        g.setTile({2, 2}, &rock);
        g.setTile({2, 2}, &rock);
        g.setTile({2, 2}, &gold);
        // Three writes but two changes: the repeated rock is not reported.
        EXPECT_EQ(r.changes, 2);
        EXPECT_EQ(r.last, (Cell{2, 2}));
        EXPECT_EQ(r.before, &rock);
        EXPECT_EQ(r.after, &gold);
    }
    EXPECT_TRUE(r.destroyed);
}

// Left and right are the surface heights at the cell's two sides and may lie outside 0 to 1;
// corners and area describe what remains after clipping to the cell.
struct SlopeCase {
    float left, right;
    int corners;
    float area;
};

TEST(TileGrid, SlopePolygonsClipTheCell) {
    const float t30 = std::tan(30 * 3.14159265f / 180), t50 = std::tan(50 * 3.14159265f / 180);
    // Take the second 30 degree cell: the surface rises from 0.577 and meets the top at x = 0.423
    // / 0.577 = 0.732. The triangle cut away is 0.423 x 0.732 / 2 = 0.155, leaving area 0.845 and
    // five corners.
    const SlopeCase cases[] = {
        {0, 1, 3, 0.5f},                                           // 45 degrees up
        {1, 0, 3, 0.5f},                                           // 45 degrees down
        {0, t30, 3, t30 / 2},                                      // 30 degrees, first cell
        {t30, 2 * t30, 5, 1 - (1 - t30) * (1 - t30) / (2 * t30)},  // 30 degrees, running out at the top
        {0, t50, 4, 1 - 1 / (2 * t50)},                            // 50 degrees, crossing the top
        {-1, t50 - 1, 3, (t50 - 1) * (t50 - 1) / (2 * t50)},       // 50 degrees, the cell above
        {0.5f, 0.5f, 4, 0.5f},                                     // a half step
        {1, 1, 4, 1},                                              // full
        {-0.5f, -0.2f, 0, 0},                                      // nothing left
    };
    for (const auto& c : cases) {
        TilePolygon p = slopePolygon(c.left, c.right);
        EXPECT_EQ(p.count, c.corners) << c.left << " " << c.right;
        float area = 0;
        for (int i = 0; i < p.count; ++i) {
            Vec2 a = p.points[size_t(i)], b = p.points[size_t((i + 1) % p.count)];
            // The shoelace sum gives twice the area, positive only for counter-clockwise corners,
            // so the comparison checks the winding as well. With no corners the loop is skipped
            // and the area stays 0.
            area += a.x * b.y - b.x * a.y;
        }
        EXPECT_NEAR(area / 2, c.area, 1e-4f) << c.left << " " << c.right;
    }
}

TEST(TileGrid, SlopeTilesChainAcrossCells) {
    TileAsset a = makeSlopeTile("a", "a", 30, 0);
    TileAsset b = makeSlopeTile("b", "b", 30, a.rightHeight);
    EXPECT_NEAR(a.rightHeight, std::tan(30 * 3.14159265f / 180), 1e-6f);
    EXPECT_NEAR(b.leftHeight, a.rightHeight, 1e-6f);
    TileAsset down = makeSlopeTile("d", "d", -50, 1);
    // Falling at 50 degrees from height 1 ends at 1 - 1.192 = -0.192. The height is not clamped at
    // 0, so the slope's true line is kept past the cell's floor.
    EXPECT_LT(down.rightHeight, 0);
}

}  // namespace
}  // namespace bc
