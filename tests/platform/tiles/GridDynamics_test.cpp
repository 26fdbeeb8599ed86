#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/TileGridCollider.hpp"

namespace bc {
namespace {

struct Floor {
    PhysicsWorld world;
    TileAsset rock{"rock", "rock", TileShape::Full};
    TileGrid grid;
    std::unique_ptr<TileGridCollider> collider;

    Floor(int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x) grid.setTile({x, y}, &rock);
        collider = std::make_unique<TileGridCollider>(world, grid);
    }
    PhysicsBody* ball(Vec2 at, float radius = 0.25f) {
        BodyDef bd;
        bd.position = at;
        PhysicsBody* b = world.createBody(bd);
        ColliderDef cd;
        cd.radius = radius;
        b->createCollider(cd);
        return b;
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds / world.fixedStep() + 0.5f); ++i) world.step();
    }
};

TEST(GridDynamics, BallComesToRestAndFallsWhenTheTileUnderItGoes) {
    // Two positions: inside a chunk, and on the seam between chunks 0 and 1.
    for (float x : {5.5f, 16.0f}) {
        SCOPED_TRACE(x);
        Floor f(0, 31, 0);
        PhysicsBody* ball = f.ball({x, 3});
        f.run(3);
        EXPECT_NEAR(ball->position().y, 1.25f, 0.02f);
        EXPECT_NEAR(ball->position().x, x, 0.01f);
        EXPECT_NEAR(ball->velocity().length(), 0, 0.01f);
        // Resting bodies sleep; the removal must still reach it.
        EXPECT_FALSE(ball->box2d()->IsAwake());
        f.grid.setTile(TileGrid::worldToCell({x, 0.5f}), nullptr);
        if (x == 16.0f) f.grid.setTile({15, 0}, nullptr);
        f.run(1);
        EXPECT_LT(ball->position().y, -1.f);
    }
}

// Box2D holds no shapes for cells walled in by rock; breaking into the rock must bare the cells
// around the hole, so a ball dropped into it lands on the cell below the one broken.
TEST(GridDynamics, BallLandsInAHoleBrokenIntoSolidRock) {
    Floor f(0, 0, 0);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) f.grid.setTile({x, y}, &f.rock);
    PhysicsBody* ball = f.ball({2.5f, 8});
    f.run(2);
    EXPECT_NEAR(ball->position().y, 6.25f, 0.02f);
    f.grid.setTile({2, 5}, nullptr);
    f.grid.setTile({2, 4}, nullptr);
    f.run(2);
    EXPECT_NEAR(ball->position().y, 4.25f, 0.02f);
    EXPECT_NEAR(ball->position().x, 2.5f, 0.02f);
    // Only cells that border air are in Box2D: 36 cells, far fewer shapes.
    EXPECT_LT(f.world.box2d().GetProxyCount(), 36);
}

TEST(GridDynamics, NewTileCatchesAFallingBall) {
    Floor f(0, 31, -10);
    PhysicsBody* ball = f.ball({8.5f, 6});
    f.run(0.2f);
    f.grid.setTile({8, 2}, &f.rock);
    f.run(2);
    EXPECT_NEAR(ball->position().y, 3.25f, 0.02f);
}

TEST(GridDynamics, TilePutIntoASleepingBallPushesItOut) {
    Floor f(0, 31, 0);
    PhysicsBody* ball = f.ball({5.9f, 2});
    f.run(3);
    ASSERT_FALSE(ball->box2d()->IsAwake());
    // A step under the ball's side: it must roll off or climb, not sleep through it.
    f.grid.setTile({6, 1}, &f.rock);
    f.run(1);
    EXPECT_LT(ball->position().x + 0.25f, 6.01f);
}

TEST(GridDynamics, EachChunkHasItsOwnBody) {
    Floor f(-20, 40, 0);
    f.world.syncGridShapes();
    EXPECT_EQ(f.collider->chunkBodyCount(), 5);  // chunks -2 .. 2
    f.grid.setTile({3, 40}, &f.rock);
    f.world.syncGridShapes();
    EXPECT_EQ(f.collider->chunkBodyCount(), 6);
    f.grid.setTile({3, 40}, nullptr);
    f.world.syncGridShapes();
    EXPECT_EQ(f.collider->chunkBodyCount(), 5);
}

// A small shape placed at many offsets, straddling chunk borders or not, answers the same queries.
TEST(GridDynamics, ChunkEdgesBehaveLikeTheInsideOfAChunk) {
    struct Probe {
        Vec2 origin, dir;
        float length;
    };
    const Probe probes[] = {
        {{-0.5f, 1.5f}, {1, 0}, 5}, {{4.5f, 1.5f}, {-1, 0}, 5},  {{1.5f, 4}, {0, -1}, 5},
        {{1.5f, -1}, {0, 1}, 5},    {{-1, -1}, {0.6f, 0.8f}, 6}, {{3.7f, 3.9f}, {-0.8f, -0.6f}, 6},
        {{1.0f, 4}, {0, -1}, 5},    {{-0.5f, 2.0f}, {1, 0}, 5},
    };
    auto answers = [&](Cell offset) {
        PhysicsWorld world;
        TileAsset rock{"rock", "rock", TileShape::Full};
        TileGrid grid;
        // An L of three cells and a lone cell.
        for (Cell c : {Cell{1, 1}, Cell{2, 1}, Cell{1, 2}, Cell{3, 3}}) grid.setTile(c + offset, &rock);
        TileGridCollider collider(world, grid);
        Vec2 shift{float(offset.x), float(offset.y)};
        std::vector<float> out;
        for (const Probe& p : probes) {
            RaycastHit h = world.raycast(p.origin + shift, p.dir, p.length);
            out.push_back(h ? h.distance : -1);
            out.push_back(h.normal.x);
            out.push_back(h.normal.y);
        }
        for (float y = -0.5f; y < 4.5f; y += 0.5f)
            for (float x = -0.5f; x < 4.5f; x += 0.5f) {
                out.push_back(world.overlapPoint(Vec2{x, y} + shift) ? 1.f : 0.f);
                out.push_back(world.overlapCircle(Vec2{x, y} + shift, 0.3f) ? 1.f : 0.f);
            }
        return out;
    };
    const std::vector<float> inside = answers({4, 4});
    for (Cell off : {Cell{14, 4}, Cell{15, 15}, Cell{13, 14}, Cell{-2, -2}, Cell{-1, 4}, Cell{-3, -17}}) {
        std::vector<float> got = answers(off);
        ASSERT_EQ(got.size(), inside.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], inside[i], 1e-4f) << "offset " << off.x << ", " << off.y << " answer " << i;
    }
}

}  // namespace
}  // namespace bc
