// A world with one grid and no bodies on the mask answers the movers' axis rays in one pass; its
// answers must be the general ones, to the bit: the point test of the origin, then the general walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/TileGridCollider.hpp"

namespace bc {
namespace {

// A 6 x 6 grid around the origin, y up, cells x and y in [-3, 2]:
//   y2   # . . . # .
//   y1   . . / . . #      / = 45 degree slope rising to the right, \ = falling
//   y0   # . . \ . #      c = set, then cleared
//   y-1  . c # . . .
//   y-2  . . . . c #
//   y-3  # # # # # #
struct AxisCave {
    PhysicsWorld world;
    TileAsset rock{"rock", "rock", TileShape::Full};
    TileAsset up{"up", "slope", TileShape::Slope, 0, 1};
    TileAsset down{"down", "slope", TileShape::Slope, 1, 0};
    TileGrid grid;
    std::unique_ptr<TileGridCollider> collider;

    AxisCave() {
        const char* rows[] = {"#...#.", "..e..#", "#..d.#", ".c#...", "....c#", "######"};
        for (int r = 0; r < 6; ++r)
            for (int i = 0; i < 6; ++i) {
                const Cell c{i - 3, 2 - r};
                switch (rows[r][i]) {
                    case '#':
                        grid.setTile(c, &rock);
                        break;
                    case 'e':
                        grid.setTile(c, &up);
                        break;
                    case 'd':
                        grid.setTile(c, &down);
                        break;
                    case 'c':
                        grid.setTile(c, &rock);
                        grid.setTile(c, nullptr);
                        break;
                }
            }
        collider = std::make_unique<TileGridCollider>(world, grid);
    }

    RaycastHit general(Vec2 o, Vec2 d, float len) const {
        if (collider->overlapPoint(o)) return {&collider->collider(), o, -d, 0};
        float dist;
        Vec2 n;
        if (!collider->walk(o, d, len, dist, n)) return {};
        return {&collider->collider(), o + d * dist, n, dist};
    }
};

TEST(AxisRays, OneGridAnswersAsTheGeneralWalkToTheBit) {
    AxisCave cave;
    const Vec2 axes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Cell edges, corners, quarter and odd points, inside and outside the grid, below zero.
    std::vector<float> at;
    for (int k = -20; k <= 14; ++k) at.push_back(float(k) / 4);
    for (float v : {-2.9f, -1.085f, -0.5f, 0.085f, 0.915f, 1.3f, 2.999f}) at.push_back(v);
    const float lengths[] = {0.085f, 0.25f, 0.5f, 1, 1.5f, 2.17f, 6, 1000};
    for (float x : at)
        for (float y : at)
            for (Vec2 d : axes)
                for (float len : lengths) {
                    const Vec2 o{x, y};
                    const RaycastHit want = cave.general(o, d, len);
                    const RaycastHit got = cave.world.raycast(o, d, len);
                    SCOPED_TRACE(::testing::Message() << "from (" << x << ", " << y << ") along (" << d.x
                                                      << ", " << d.y << ") for " << len);
                    ASSERT_EQ(bool(got), bool(want));
                    if (!want) continue;
                    EXPECT_EQ(got.collider, want.collider);
                    EXPECT_EQ(got.distance, want.distance);
                    EXPECT_EQ(got.point, want.point);
                    EXPECT_EQ(got.normal, want.normal);
                    if (HasFailure()) return;
                }
}

// The movers' fans: seven parallel rays across one cell's height or width, each as long as the nearest
// hit so far; consecutive rays share their row or column and their origin along it.
TEST(AxisRays, FansAnswerAsTheGeneralWalkRayByRay) {
    AxisCave cave;
    uint32_t state = 20240601u;
    auto unit = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.f;
    };
    const Vec2 axes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int fan = 0; fan < 3000; ++fan) {
        const Vec2 d = axes[fan % 4];
        const Vec2 base{unit() * 7 - 3.5f, unit() * 7 - 3.5f};
        const Vec2 across = d.x == 0 ? Vec2{0.97f / 6, 0} : Vec2{0, 0.97f / 6};
        float len = fan % 5 == 0 ? 1000 : unit() * 3;
        for (int k = 0; k < 7; ++k) {
            const Vec2 o = base + across * float(k);
            const RaycastHit want = cave.general(o, d, len);
            const RaycastHit got = cave.world.raycast(o, d, len);
            SCOPED_TRACE(::testing::Message() << "fan " << fan << " ray " << k << " from (" << o.x << ", "
                                              << o.y << ") for " << len);
            ASSERT_EQ(bool(got), bool(want));
            if (!want) continue;
            EXPECT_EQ(got.distance, want.distance);
            EXPECT_EQ(got.point, want.point);
            EXPECT_EQ(got.normal, want.normal);
            if (HasFailure()) return;
            if (want.distance > 0) len = want.distance;
        }
        // Now and then a cell changes between fans.
        if (fan % 97 == 0) {
            const Cell c{int(unit() * 6) - 3, int(unit() * 6) - 3};
            cave.grid.setTile(c, cave.grid.hasTile(c) ? nullptr : &cave.rock);
        }
    }
}

TEST(AxisRays, FollowTheCellsAsTheyChange) {
    AxisCave cave;
    // Through the cleared cell (-2, -1) to the rock at (-1, -1), then through that once it goes.
    EXPECT_FLOAT_EQ(cave.world.raycast({-2.5f, -0.5f}, {1, 0}, 5).distance, 1.5f);
    cave.grid.setTile({-1, -1}, nullptr);
    const RaycastHit through = cave.world.raycast({-2.5f, -0.5f}, {1, 0}, 5);
    EXPECT_FALSE(through);
    cave.grid.setTile({0, -1}, &cave.rock);
    EXPECT_FLOAT_EQ(cave.world.raycast({-2.5f, -0.5f}, {1, 0}, 5).distance, 2.5f);
    // From inside a cell just filled: distance 0, against the ray.
    const RaycastHit inside = cave.world.raycast({0.5f, -0.5f}, {0, 1}, 2);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0);
    EXPECT_EQ(inside.normal, Vec2(0, -1));
}

}  // namespace
}  // namespace bc
