/*
 * Checks the overlay that draws an edge tile on each solid cell according to which of its four
 * sides are open. Two source tilemaps count together as solid, and the number of the edge tile is
 * the sum of the open sides' bits. The sources are filled first, then make() adds the component;
 * after that a change to a source shows in the overlay without a frame being stepped.
 */
#include "cave/CaveEdges.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "support/WorldTest.hpp"

namespace {

struct CaveEdgesTest : testworld::WorldTest {
    bc::TileAsset rock{"e_rock", "e_rock"};
    std::vector<bc::TileAsset> edges;
    bc::Tilemap* breakable = nullptr;
    bc::Tilemap* fixed = nullptr;
    bc::Tilemap* overlay = nullptr;

    void SetUp() override {
        edges.reserve(16);
        for (int m = 0; m < 16; ++m)
            edges.push_back({"edge_" + std::to_string(m), "edge", bc::TileShape::None});
        breakable = world.createObject("Destory")->addComponent<bc::Tilemap>();
        fixed = world.createObject("Undestory")->addComponent<bc::Tilemap>();
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) breakable->setTile({x, y}, &rock);
        fixed->setTile({3, 1}, &rock);
    }
    // The open sides the overlay shows at a cell (-1: no edge tile).
    int openAt(bc::Cell c) const {
        // Tiles are told apart by address, not by name, so the position in edges gives back the
        // mask.
        const bc::TileAsset* t = overlay->getTile(c);
        for (int m = 0; m < 16; ++m)
            if (t == &edges[size_t(m)]) return m;
        return -1;
    }
    CaveEdges* make() {
        bc::GameObject* o = world.createObject("Overlay");
        overlay = o->addComponent<bc::Tilemap>();
        auto* e = new CaveEdges();
        e->sources = {bc::Ref<bc::Tilemap>(breakable), bc::Ref<bc::Tilemap>(fixed)};
        // Entry 0 stands for no open side and holds no tile, so a fully enclosed cell reads -1,
        // just as an empty cell does.
        e->edgeTiles.push_back(nullptr);
        for (int m = 1; m < 16; ++m) e->edgeTiles.push_back(&edges[size_t(m)]);
        // The sources and tiles are set before the object takes ownership, so the component has
        // them from the moment it is added.
        return static_cast<CaveEdges*>(o->addComponent(std::unique_ptr<bc::Component>(e)));
    }
};

TEST_F(CaveEdgesTest, EdgesFollowTheOpenSidesAsCellsBreak) {
    make();
    constexpr int up = 1, down = 2, left = 4, right = 8;
    struct Case {
        bc::Cell cell;
        int open;
    };
    // A 3 x 3 block with a fixed cell to its right: the fixed cell closes that side.
    const Case before[] = {{{1, 1}, -1},           {{0, 2}, up | left},         {{1, 2}, up}, {{2, 1}, -1},
                           {{2, 0}, down | right}, {{3, 1}, up | down | right}, {{1, 3}, -1}};
    for (const Case& c : before) EXPECT_EQ(openAt(c.cell), c.open) << c.cell.x << "," << c.cell.y;
    // Breaking the centre opens one side of each of its four neighbours: (1, 2) goes from up, 1,
    // to up and down, 3.
    breakable->setTile({1, 1}, nullptr);
    const Case after[] = {
        {{1, 1}, -1}, {{1, 2}, up | down}, {{0, 1}, left | right}, {{2, 1}, left}, {{1, 0}, up | down}};
    for (const Case& c : after) EXPECT_EQ(openAt(c.cell), c.open) << c.cell.x << "," << c.cell.y;
}

}  // namespace
