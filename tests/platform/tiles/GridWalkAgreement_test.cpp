/*
 * Checks the world's grid queries against Box2D itself on a pseudo-random cave, with no expected
 * values written down. Rays go through raycast and raycastBox2d and are compared hit by hit;
 * points are compared with a direct query of Box2D's fixtures. The cave and the probes draw from
 * one generator with a fixed seed, so a run can be repeated, but adding or removing a draw changes
 * all that follow it.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/TileGridCollider.hpp"

namespace bc {
namespace {

// A random cave over several chunks on both sides of the origin, with slopes of every kind.
struct RandomCave {
    PhysicsWorld world;
    TileGrid grid;
    TileAsset rock{"rock", "rock", TileShape::Full};
    std::vector<TileAsset> slopes;
    std::unique_ptr<TileGridCollider> collider;
    std::mt19937 rng{12345};

    explicit RandomCave(bool withSlopes = true) {
        // All 24 slopes are made before the first cell is set, because the grid is given pointers
        // into this vector and growing it later would leave them dangling.
        for (float deg : {30.f, -30.f, 45.f, -45.f, 50.f, -50.f})
            for (float start : {0.f, 0.5f, -0.6f, 1.f}) slopes.push_back(makeSlopeTile("s", "s", deg, start));
        std::uniform_real_distribution<float> u(0, 1);
        for (int y = -8; y < 40; ++y)
            for (int x = -20; x < 44; ++x) {
                // About 45% of cells become rock and 8% slopes, the rest air. Without slopes that
                // 8% stays air. The modulo keeps the index in range should the product round up to
                // the vector's size.
                float r = u(rng);
                if (r < 0.45f)
                    grid.setTile({x, y}, &rock);
                else if (withSlopes && r < 0.53f)
                    grid.setTile({x, y}, &slopes[size_t(u(rng) * float(slopes.size())) % slopes.size()]);
            }
        collider = std::make_unique<TileGridCollider>(world, grid);
        world.syncGridShapes();
    }

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
};

void expectSameHit(const RaycastHit& walk, const RaycastHit& box, Vec2 o, Vec2 d, float len) {
    SCOPED_TRACE(::testing::Message() << "origin (" << o.x << ", " << o.y << ") dir (" << d.x << ", " << d.y
                                      << ") length " << len);
    // Ends only this helper, so the callers test HasFatalFailure to stop at the first
    // disagreement.
    ASSERT_EQ(bool(walk), bool(box)) << "walk " << walk.distance << " box2d " << box.distance;
    if (!walk) return;
    EXPECT_EQ(walk.collider, box.collider);
    EXPECT_NEAR(walk.distance, box.distance, 1e-3f);
    EXPECT_NEAR(walk.point.x, box.point.x, 1e-3f);
    EXPECT_NEAR(walk.point.y, box.point.y, 1e-3f);
    EXPECT_NEAR(walk.normal.x, box.normal.x, 1e-3f);
    EXPECT_NEAR(walk.normal.y, box.normal.y, 1e-3f);
}

TEST(GridWalkAgreement, RandomRaysGetBox2dsAnswer) {
    RandomCave cave;
    for (int i = 0; i < 4000; ++i) {
        Vec2 o{cave.uniform(-30, 54), cave.uniform(-15, 48)};
        float a = cave.uniform(0, 6.2831853f);
        Vec2 d{std::cos(a), std::sin(a)};
        // Every tenth ray has length 0, which leaves only the question of whether its origin is
        // inside something.
        float len = i % 10 == 0 ? 0 : cave.uniform(0.01f, 12);
        expectSameHit(cave.world.raycast(o, d, len), cave.world.raycastBox2d(o, d, len), o, d, len);
        if (HasFatalFailure()) return;
    }
}

// Full cells only: where a ray along a grid line meets a slope in a single corner point, whether that
// counts is left to float rounding, in Box2D as well.
TEST(GridWalkAgreement, RaysAlongGridLinesGetBox2dsAnswer) {
    RandomCave cave(false);
    const Vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 2000; ++i) {
        Vec2 d = dirs[i % 4];
        Vec2 o{cave.uniform(-25, 50), cave.uniform(-12, 45)};
        // Put the ray on a grid line half the time: it touches the cells on both sides.
        if (i % 2 == 0) {
            // Only the coordinate across the ray is snapped; snapping the one along it would
            // merely move the start.
            if (d.x == 0)
                o.x = float(cave.integer(-22, 46));
            else
                o.y = float(cave.integer(-10, 42));
        }
        float len = cave.uniform(0.01f, 12);
        expectSameHit(cave.world.raycast(o, d, len), cave.world.raycastBox2d(o, d, len), o, d, len);
        if (HasFatalFailure()) return;
    }
}

TEST(GridWalkAgreement, PointTestsGetBox2dsAnswer) {
    RandomCave cave;
    struct : b2QueryCallback {
        b2Vec2 p;
        bool found = false;
        // QueryAABB reports fixtures whose bounding boxes overlap, and a slope's box also covers
        // the air above it, so the exact shape is tested here. Returning false ends the query at
        // the first fixture that contains the point.
        bool ReportFixture(b2Fixture* f) override {
            found = f->TestPoint(p);
            return !found;
        }
    } box2d;
    // Box2D normally holds no shapes for cells walled in by rock, so without this a point deep in
    // rock would be found by the grid and missed by Box2D.
    cave.world.keepEveryGridCell();
    for (int i = 0; i < 4000; ++i) {
        Vec2 p{cave.uniform(-25, 50), cave.uniform(-12, 45)};
        // Cell edges and corners count as inside, as Box2D's polygons do.
        if (i % 3 == 0) p.x = std::round(p.x);
        if (i % 5 == 0) p.y = std::round(p.y);
        box2d.p.Set(p.x, p.y);
        // Must be reset for each point, since the callback does not run at all when no fixture is
        // near.
        box2d.found = false;
        b2AABB box;
        box.lowerBound = box.upperBound = box2d.p;
        cave.world.box2d().QueryAABB(&box2d, box);
        EXPECT_EQ(cave.world.overlapPoint(p) != nullptr, box2d.found)
            << "point (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
}  // namespace bc
