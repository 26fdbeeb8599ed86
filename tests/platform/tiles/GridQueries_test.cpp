/*
 * Puts tables of rays and overlap probes, worked out by hand, to one small world made of two tile
 * grids, a trigger circle and a box. Each ray runs through both raycast and raycastBox2d against
 * the same row, so the two paths are held to one answer, while the overlap rows go through the
 * world's point or circle query alone. Every case builds its own fixture, so switching a collider
 * off or editing tiles cannot leak into the next one. The plain tests after the tables change
 * tiles, layers or the enabled flag and query again at once, without stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/TileGridCollider.hpp"

namespace bc {
namespace {

// The three layers differ so that a mask can pick out one of them: bit 1u << kGround is 8, while
// the pickup and sensor bits are 32 and 64.
constexpr int kGround = 3;
constexpr int kPickup = 5;
constexpr int kSensor = 6;

// A 6 x 6 cave corner, y up:
//   y5  . . . . . .      P = one-way platform (own grid, tag "Through") at (5, 4)
//   y4  . . . . . P      T = trigger circle at (0.5, 4.5), r 0.3 (layer kSensor)
//   y3  . . # . . .      X = box at (4.5, 4.5), size 0.5 (layer kPickup), switched off per case
//   y2  . . . . / .      / = 45 degree slope rising to the right
//   y1  # # # # # #
//   y0  # # # # # #
struct SixBySix {
    // Declared before the grids and their colliders, so it is destroyed after them; the colliders
    // are built on a reference to it.
    PhysicsWorld world;
    TileAsset rock{"rock", "rock", TileShape::Full};
    TileAsset slope{"slope45", "slope", TileShape::Slope, 0, 1};
    TileGrid ground;
    TileGrid platform;
    // Optional, so that building can wait until the constructor body has laid the tiles and filled
    // in the definition.
    std::optional<TileGridCollider> groundCollider;
    std::optional<TileGridCollider> platformCollider;
    PhysicsBody* triggerBody = nullptr;
    Collider* trigger = nullptr;
    PhysicsBody* boxBody = nullptr;
    Collider* box = nullptr;

    SixBySix() {
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 2; ++y) ground.setTile({x, y}, &rock);
        ground.setTile({2, 3}, &rock);
        ground.setTile({4, 2}, &slope);
        platform.setTile({5, 4}, &rock);
        ColliderDef gd;
        gd.layer = kGround;
        gd.tag = "Ground";
        groundCollider.emplace(world, ground, gd);
        // The layer stays kGround, so a kGroundOnly mask lets both grids through and only the tag
        // tells which one answered.
        gd.tag = "Through";
        platformCollider.emplace(world, platform, gd);

        BodyDef bd;
        bd.type = BodyType::Static;
        bd.position = {0.5f, 4.5f};
        triggerBody = world.createBody(bd);
        ColliderDef td;
        td.radius = 0.3f;
        td.isTrigger = true;
        td.layer = kSensor;
        td.tag = "Sensor";
        trigger = triggerBody->createCollider(td);

        bd.type = BodyType::Kinematic;
        bd.position = {4.5f, 4.5f};
        boxBody = world.createBody(bd);
        ColliderDef xd;
        xd.shape = ColliderShape::Box;
        // Centred on (4.5, 4.5), the box reaches from 4.25 to 4.75 on both axes. A ray going down
        // from y 5.5 therefore meets it after 0.75.
        xd.size = {0.5f, 0.5f};
        xd.layer = kPickup;
        xd.tag = "Box";
        box = boxBody->createCollider(xd);
    }
};

enum class Off { None, BoxCollider, BoxBody };

struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 dir;
    float length;
    uint32_t mask;
    Off off;
    const char* tag;  // null for a miss
    float distance;
    Vec2 normal;
};

const uint32_t kAll = 0xffffffffu;
const uint32_t kGroundOnly = 1u << kGround;
const float kS = std::sqrt(0.5f);

// Distances follow from the cave drawing. On the slope the surface at x 4.25 is 2.25 high, so a
// ray down from 5.5 travels 3.25. An origin inside a solid, or on its face, gives distance 0 and a
// normal pointing back along the ray, and this holds for length 0 too. A ray that only runs along
// a cell's edge still hits, and a hit exactly at the ray's full length counts, while 2.99 towards
// a floor 3.0 away is a miss.
const RayCase kRayCases[] = {
    {"down onto floor", {0.5f, 5.9f}, {0, -1}, 10, kGroundOnly, Off::None, "Ground", 3.9f, {0, 1}},
    {"trigger seen first", {0.5f, 5.9f}, {0, -1}, 10, kAll, Off::None, "Sensor", 1.1f, {0, 1}},
    {"down onto block", {2.5f, 5.5f}, {0, -1}, 10, kAll, Off::None, "Ground", 1.5f, {0, 1}},
    {"right into block face", {0.2f, 3.5f}, {1, 0}, 10, kAll, Off::None, "Ground", 1.8f, {-1, 0}},
    {"left into block face", {5.5f, 3.5f}, {-1, 0}, 10, kAll, Off::None, "Ground", 2.5f, {1, 0}},
    {"up into block bottom", {2.5f, 2.5f}, {0, 1}, 10, kAll, Off::None, "Ground", 0.5f, {0, -1}},
    {"along block's bottom edge", {0.2f, 3.0f}, {1, 0}, 10, kAll, Off::None, "Ground", 1.8f, {-1, 0}},
    {"down block's left edge", {2.0f, 5.5f}, {0, -1}, 10, kAll, Off::None, "Ground", 1.5f, {0, 1}},
    {"down block's right edge", {3.0f, 5.5f}, {0, -1}, 10, kAll, Off::None, "Ground", 1.5f, {0, 1}},
    {"down onto slope", {4.25f, 5.5f}, {0, -1}, 10, kGroundOnly, Off::None, "Ground", 3.25f, {-kS, kS}},
    {"right into slope", {3.5f, 2.5f}, {1, 0}, 10, kAll, Off::None, "Ground", 1.0f, {-kS, kS}},
    {"down past slope's high corner", {5.5f, 3.5f}, {0, -1}, 10, kAll, Off::None, "Ground", 1.5f, {0, 1}},
    {"inside block", {2.5f, 3.5f}, {1, 0}, 10, kAll, Off::None, "Ground", 0, {-1, 0}},
    {"on block face counts as inside", {2.0f, 3.5f}, {-1, 0}, 10, kAll, Off::None, "Ground", 0, {1, 0}},
    {"inside slope", {4.9f, 2.1f}, {0, 1}, 10, kAll, Off::None, "Ground", 0, {0, -1}},
    {"inside floor, length 0", {3.3f, 0.7f}, {0, 1}, 0, kAll, Off::None, "Ground", 0, {0, -1}},
    {"length 0 in the open", {3.5f, 2.5f}, {0, 1}, 0, kAll, Off::None, nullptr, 0, {}},
    {"open sky", {3.5f, 2.5f}, {0, 1}, 10, kAll, Off::None, nullptr, 0, {}},
    {"just short of floor", {0.5f, 5.0f}, {0, -1}, 2.99f, kGroundOnly, Off::None, nullptr, 0, {}},
    {"exactly reaching floor", {0.5f, 5.0f}, {0, -1}, 3.0f, kGroundOnly, Off::None, "Ground", 3.0f, {0, 1}},
    {"mask without the ground", {3.5f, 5.5f}, {0, -1}, 10, 1u << kSensor, Off::None, nullptr, 0, {}},
    {"from far left, outside the grid", {-20, 1.5f}, {1, 0}, 100, kAll, Off::None, "Ground", 20, {-1, 0}},
    {"from far above, long ray", {0.5f, 40}, {0, -1}, 1e6f, kGroundOnly, Off::None, "Ground", 38, {0, 1}},
    {"one-way platform", {5.5f, 6}, {0, -1}, 10, kAll, Off::None, "Through", 1, {0, 1}},
    {"box on", {4.5f, 5.5f}, {0, -1}, 10, kAll, Off::None, "Box", 0.75f, {0, 1}},
    {"box collider off", {4.5f, 5.5f}, {0, -1}, 10, kAll, Off::BoxCollider, "Ground", 3.0f, {-kS, kS}},
    {"box body off", {4.5f, 5.5f}, {0, -1}, 10, kAll, Off::BoxBody, "Ground", 3.0f, {-kS, kS}},
    {"inside box", {4.6f, 4.4f}, {0, -1}, 10, kAll, Off::None, "Box", 0, {0, 1}},
    {"unnormalised direction", {0.2f, 3.5f}, {5, 0}, 10, kAll, Off::None, "Ground", 1.8f, {-1, 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RayCase; a failure then prints the case name instead of raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class GridRaycast : public ::testing::TestWithParam<RayCase> {};

void expectHit(const RaycastHit& h, const RayCase& c, const char* which) {
    SCOPED_TRACE(std::string(c.name) + " / " + which);
    if (!c.tag) {
        EXPECT_FALSE(h);
        // A miss must come back blank, with no distance or point left over from a candidate that
        // was tried and rejected.
        EXPECT_EQ(h.distance, 0);
        EXPECT_EQ(h.point, Vec2(0, 0));
        return;
    }
    // Leaves this function on a miss, before the collider pointer is followed.
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->tag(), c.tag);
    EXPECT_NEAR(h.distance, c.distance, 1e-4f);
    EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f);
    // Distance is in world units whatever the length of dir, hence the normalizing: the row with
    // direction (5, 0) starts at x 0.2, travels 1.8 and must end at x 2.0, not 9.2.
    Vec2 expected = c.origin + c.dir.normalized() * c.distance;
    EXPECT_NEAR(h.point.x, expected.x, 1e-4f);
    EXPECT_NEAR(h.point.y, expected.y, 1e-4f);
}

TEST_P(GridRaycast, GridWalkAndBox2dGiveTheExpectedHit) {
    const RayCase& c = GetParam();
    SixBySix f;
    if (c.off == Off::BoxCollider) f.box->setEnabled(false);
    if (c.off == Off::BoxBody) f.boxBody->setEnabled(false);
    expectHit(f.world.raycast(c.origin, c.dir, c.length, LayerMask(c.mask)), c, "grid walk");
    expectHit(f.world.raycastBox2d(c.origin, c.dir, c.length, LayerMask(c.mask)), c, "box2d");
}

INSTANTIATE_TEST_SUITE_P(SixBySixCases, GridRaycast, ::testing::ValuesIn(kRayCases),
                         [](const ::testing::TestParamInfo<RayCase>& i) {
                             std::string n = i.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "inside floor, length 0" becomes "inside_floor__length_0". Names
                             // must also stay unique after the replacement, so two rows may not
                             // differ in punctuation alone. The cast is needed because
                             // std::isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

struct OverlapCase {
    const char* name;
    Vec2 center;
    float radius;  // < 0: a point test
    uint32_t mask;
    const char* tag;
};

// The circle rows come in pairs just either side of the true gap. From (1.6, 4.4) to the block
// corner (2, 4) is sqrt(0.32), about 0.566, so radius 0.57 reaches and 0.56 does not. From (4.2,
// 2.8) the slope lies 0.6 below, which is 0.6 * 0.7071 or about 0.424 measured square to it. Exact
// touching counts as overlap, as with radius 0.5 above the block top.
const OverlapCase kOverlapCases[] = {
    {"point in block", {2.5f, 3.5f}, -1, kAll, "Ground"},
    {"point on block's edge", {2.0f, 3.5f}, -1, kAll, "Ground"},
    {"point on block's corner", {3.0f, 4.0f}, -1, kAll, "Ground"},
    {"point just left of block", {1.99f, 3.5f}, -1, kAll, nullptr},
    {"point under slope", {4.9f, 2.1f}, -1, kAll, "Ground"},
    {"point over slope", {4.1f, 2.9f}, -1, kAll, nullptr},
    {"point in trigger", {0.5f, 4.6f}, -1, kAll, "Sensor"},
    {"point in trigger, masked out", {0.5f, 4.6f}, -1, kGroundOnly, nullptr},
    {"point in box", {4.5f, 4.5f}, -1, kAll, "Box"},
    {"point in platform", {5.5f, 4.5f}, -1, kAll, "Through"},
    {"point below the grid", {2.5f, -0.5f}, -1, kAll, nullptr},
    {"circle touching block top", {2.5f, 4.5f}, 0.5f, kGroundOnly, "Ground"},
    {"circle short of block top", {2.5f, 4.5f}, 0.49f, kGroundOnly, nullptr},
    {"circle reaching block corner", {1.6f, 4.4f}, 0.57f, kGroundOnly, "Ground"},
    {"circle short of block corner", {1.6f, 4.4f}, 0.56f, kGroundOnly, nullptr},
    {"circle reaching slope", {4.2f, 2.8f}, 0.43f, kGroundOnly, "Ground"},
    {"circle short of slope", {4.2f, 2.8f}, 0.42f, kGroundOnly, nullptr},
    {"circle around trigger", {1.0f, 4.5f}, 0.25f, kAll, "Sensor"},
    {"circle near box", {4.5f, 5.3f}, 0.56f, 1u << kPickup, "Box"},
    {"circle short of box", {4.5f, 5.3f}, 0.54f, 1u << kPickup, nullptr},
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class GridOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(GridOverlap, FindsTheCoveringCollider) {
    const OverlapCase& c = GetParam();
    SixBySix f;
    Collider* got = c.radius < 0 ? f.world.overlapPoint(c.center, LayerMask(c.mask))
                                 : f.world.overlapCircle(c.center, c.radius, LayerMask(c.mask));
    if (!c.tag) {
        // The streamed message is evaluated only when the check fails, which is just when got is
        // not null.
        EXPECT_EQ(got, nullptr) << got->tag();
        return;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->tag(), c.tag);
}

INSTANTIATE_TEST_SUITE_P(SixBySixCases, GridOverlap, ::testing::ValuesIn(kOverlapCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(GridQueries, DisabledGridColliderLeavesQueriesAndComesBack) {
    SixBySix f;
    f.groundCollider->collider().setEnabled(false);
    EXPECT_EQ(f.world.overlapPoint({2.5f, 3.5f}), nullptr);
    // The one-way platform is still enabled on this layer, but it covers x 5 to 6 and this ray
    // runs down x 2.5.
    EXPECT_FALSE(f.world.raycast({2.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly)));
    f.groundCollider->collider().setEnabled(true);
    EXPECT_NE(f.world.overlapPoint({2.5f, 3.5f}), nullptr);
    EXPECT_TRUE(f.world.raycast({2.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly)));
}

TEST(GridQueries, SetTileChangesTheVeryNextQuery) {
    SixBySix f;
    RaycastHit before = f.world.raycast({2.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly));
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before.distance, 1.5f);
    // With the block gone the ray goes on from its old top at y 4 to the floor top at y 2, so 1.5
    // becomes 3.5.
    f.ground.setTile({2, 3}, nullptr);
    RaycastHit after = f.world.raycast({2.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly));
    ASSERT_TRUE(after);
    EXPECT_FLOAT_EQ(after.distance, 3.5f);
    EXPECT_EQ(f.world.overlapPoint({2.5f, 3.5f}), nullptr);
    // Box2D's own shapes followed too.
    EXPECT_FLOAT_EQ(f.world.raycastBox2d({2.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly)).distance, 3.5f);
    // And a new tile in the open is seen at once.
    f.ground.setTile({3, 4}, &f.rock);
    EXPECT_FLOAT_EQ(f.world.raycast({3.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly)).distance, 0.5f);
    EXPECT_FLOAT_EQ(f.world.raycastBox2d({3.5f, 5.5f}, {0, -1}, 10, LayerMask(kGroundOnly)).distance, 0.5f);
}

TEST(GridQueries, FarAwayQueriesFindNothing) {
    SixBySix f;
    // These coordinates do not fit a 32-bit int, so a query cannot simply convert them to a cell
    // index and look it up.
    EXPECT_EQ(f.world.overlapPoint({3e9f, -3e9f}), nullptr);
    EXPECT_EQ(f.world.overlapCircle({-1e30f, 2}, 5), nullptr);
    // Aimed towards the grid, but at 1e30 a float is so coarse that adding the ray's 1e6 does not
    // even move the point.
    EXPECT_FALSE(f.world.raycast({1e30f, 1e30f}, {-1, -1}, 1e6f));
    // A huge circle around the grid still touches it.
    EXPECT_NE(f.world.overlapCircle({1e4f, 3}, 1e4f), nullptr);
}

TEST(GridQueries, LayerChangeMovesTheGridOutOfAMask) {
    SixBySix f;
    f.groundCollider->collider().setLayer(kPickup);
    EXPECT_EQ(f.world.overlapPoint({2.5f, 3.5f}, LayerMask(kGroundOnly)), nullptr);
    // The box is on this layer as well but does not cover the point, so a result can only come
    // from the moved grid.
    EXPECT_NE(f.world.overlapPoint({2.5f, 3.5f}, LayerMask::of(kPickup)), nullptr);
}

}  // namespace
}  // namespace bc
