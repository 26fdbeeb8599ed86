#include <cmath>

#include "characters/LevelFixture.hpp"

using namespace chartest;

namespace {

struct MoverTest : LevelFixture {
    bc::GameObject* mover = nullptr;
    Controller2D* c = nullptr;

    void place(bc::Vec2 pos) {
        mover = makeMover(pos);
        c = mover->getComponent<Controller2D>();
        world.step();  // first frame: ray spacing and facing
    }
    float left() const { return c->collider->bounds().min.x; }
    float right() const { return c->collider->bounds().max.x; }
};

TEST_F(MoverTest, RaySpacingSpreadsSevenRaysOverTheInnerBox) {
    place({0, 5});
    EXPECT_EQ(c->horizontalRayCount, 7);
    EXPECT_EQ(c->verticalRayCount, 7);
    EXPECT_NEAR(c->horizontalRaySpacing, (1.0f - 0.17f) / 6, 1e-6);
    EXPECT_NEAR(c->verticalRaySpacing, (0.75f - 0.17f) / 6, 1e-6);
    EXPECT_EQ(c->collisions.faceDir, 1);
}

TEST_F(MoverTest, FallingOntoAFloorEndsExactlyOnIt) {
    fill(solid, -5, -2, 5, -1);  // floor top at y = 0
    place({0, 1.2f});            // bottom 0.7 above the floor
    c->Move({0, -1.5f}, {0, 0});
    EXPECT_TRUE(c->collisions.below);
    EXPECT_FALSE(c->collisions.above);
    EXPECT_NEAR(bottom(mover), 0.f, 1e-4);
}

TEST_F(MoverTest, CeilingStopsAnUpwardMove) {
    fill(solid, -5, 3, 5, 3);  // ceiling bottom at y = 3
    place({0, 1});
    c->Move({0, 5}, {0, 0});
    EXPECT_TRUE(c->collisions.above);
    EXPECT_NEAR(c->collider->bounds().max.y, 3.f, 1e-4);
}

TEST_F(MoverTest, StandingWallIsReportedOnTheFacingSideOnly) {
    fill(solid, -5, -2, 5, -1);
    fill(solid, 2, 0, 2, 3);    // wall face at x = 2
    fill(solid, -3, 0, -3, 3);  // wall face at x = -2
    place({1.55f, 0.5f});       // right edge 0.075 from the right wall
    c->Move({0, 0}, {0, 0});
    EXPECT_TRUE(c->collisions.right);
    EXPECT_FALSE(c->collisions.left);

    // Now facing left, close to the left wall: only that wall counts.
    mover->transform().setPosition({-1.55f, 0.5f, 0});
    c->Move({-0.001f, 0}, {0, 0});
    c->Move({0, 0}, {0, 0});
    EXPECT_TRUE(c->collisions.left);
    EXPECT_FALSE(c->collisions.right);

    // A wall behind a character is not seen.
    mover->transform().setPosition({1.55f, 0.5f, 0});
    c->Move({0, 0}, {0, 0});
    EXPECT_FALSE(c->collisions.right);
    EXPECT_FALSE(c->collisions.left);
}

TEST_F(MoverTest, SmallStepIntoAWallStopsWithoutPenetration) {
    fill(solid, 2, -2, 2, 3);  // wall face at x = 2
    place({1.6f, 0.5f});       // right edge at 1.975, 0.025 from the wall
    c->Move({0.03f, 0}, {0, 0});
    EXPECT_TRUE(c->collisions.right);
    EXPECT_LE(right(), 2.f + 1e-5f);
    EXPECT_NEAR(right(), 2.f, 1e-4);
    // Pushing on changes nothing.
    c->Move({0.03f, 0}, {0, 0});
    EXPECT_NEAR(right(), 2.f, 1e-4);
}

// The horizontal rays reach a skin width further than a small move; what they find there must
// not pull the character.
TEST_F(MoverTest, WallWithinRayReachDoesNotPullAStillCharacter) {
    fill(solid, -5, -2, 5, -1);
    fill(solid, 2, 0, 2, 3);  // wall face at x = 2
    place({1.55f, 0.5f});     // right edge at 1.925, 0.075 from the wall
    for (int i = 0; i < 10; ++i) c->Move({0, -0.01f}, {0, 0});
    EXPECT_TRUE(c->collisions.right);
    EXPECT_NEAR(right(), 1.925f, 1e-4);
}

TEST_F(MoverTest, StandingAtTheFootOfASlopeStaysPut) {
    fill(solid, -6, -2, 8, -1);  // floor top at 0
    slope(30, 2, 6, 0, 0);       // rises to the right from x = 2
    place({1.6f, 0.5f});         // right edge at 1.975, the slope starts at 2
    for (int i = 0; i < 60; ++i) c->Move({0, -50.f / 3600}, {0, 0});
    EXPECT_NEAR(right(), 1.975f, 1e-3);
    EXPECT_NEAR(bottom(mover), 0.f, 1e-3);
}

TEST_F(MoverTest, OneWayPlatformPassedFromBelowAndStoodOnFromAbove) {
    fill(through, -3, 2, 3, 2);  // platform from y = 2 to 3
    place({0, 1});
    c->Move({0, 0.9f}, {0, 0});  // head goes into the platform
    EXPECT_FALSE(c->collisions.above);
    for (int i = 0; i < 8; ++i) c->Move({0, 0.4f}, {0, 0});
    ASSERT_GT(bottom(mover), 3.f);
    c->Move({0, -2}, {0, 0});
    EXPECT_TRUE(c->collisions.below);
    EXPECT_NEAR(bottom(mover), 3.f, 1e-4);
}

TEST_F(MoverTest, DropThroughOpensAHalfSecondWindow) {
    fill(through, -3, 4, 3, 4);  // upper platform, top at 5
    fill(through, -3, 1, 3, 1);  // lower platform, top at 2
    fill(solid, -3, -2, 3, -1);  // floor, top at 0
    place({0, 5.5f});

    // Standing still without input y = -1 never drops.
    for (int i = 0; i < 30; ++i) c->Move({0, -0.2f}, {0, 0});
    EXPECT_TRUE(c->collisions.below);
    EXPECT_NEAR(bottom(mover), 5.f, 1e-4);

    c->Move({0, -0.2f}, {0, -1});
    EXPECT_TRUE(c->collisions.fallingThroughPlatform);
    EXPECT_FALSE(c->collisions.below);
    // Falling for a third of a second passes the lower one-way platform as well...
    for (int i = 0; i < 20; ++i) {
        c->Move({0, -0.25f}, {0, 0});
        world.step();
    }
    EXPECT_NEAR(bottom(mover), 0.f, 1e-4) << "landed on the solid floor";
    // ...and half a second after the drop the platforms are solid again.
    frames(12);
    EXPECT_FALSE(c->collisions.fallingThroughPlatform);
    mover->transform().setPosition({0, 3, 0});
    c->Move({0, -1.5f}, {0, 0});
    EXPECT_TRUE(c->collisions.below);
    EXPECT_NEAR(bottom(mover), 2.f, 1e-4);
}

// Walking right off a plateau onto a slope that falls away.
struct SlopeCase {
    float degrees;
    bool followed;
};
struct MoverSlopeTest : MoverTest, ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopeTest, DownhillSlopeFollowedOnlyUpToFortyFiveDegrees) {
    const SlopeCase p = GetParam();
    fill(solid, -6, -10, 0, 4);  // plateau, top at y = 5, edge at x = 1
    slope(-p.degrees, 1, 8, -10, 15);
    place({0.3f, 5.5f});
    const float step = 6.f / 60;
    bool alwaysBelow = true;
    int frames = 0;
    while (left() < 3.f && frames++ < 100) {
        c->Move({step, -50.f / 3600}, {1, 0});
        alwaysBelow = alwaysBelow && c->collisions.below;
    }
    const float surface = 5 - std::tan(p.degrees * bc::kPi / 180) * (left() - 1);
    if (p.followed) {
        EXPECT_TRUE(alwaysBelow);
        EXPECT_TRUE(c->collisions.descendingSlope);
        EXPECT_NEAR(c->collisions.slopeAngle, p.degrees, 0.1);
        EXPECT_NEAR(bottom(mover), surface, 0.05);
    } else {
        EXPECT_FALSE(alwaysBelow);
        EXPECT_FALSE(c->collisions.descendingSlope);
        EXPECT_GT(bottom(mover), surface + 0.2f) << "in free fall above the slope";
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, MoverSlopeTest,
                         ::testing::Values(SlopeCase{30, true}, SlopeCase{50, false}));

struct MoverUphillTest : MoverTest, ::testing::WithParamInterface<float> {};

// Horizontal rays treat a slope as a wall. Below 45 degrees the vertical rays, which start a skin
// width above the feet, still find the slope under the front foot and lift the character by less
// than a skin width per frame: it creeps up at a fraction of its speed instead of running.
TEST_P(MoverUphillTest, UphillSlopeBlocksTheRun) {
    const float degrees = GetParam();
    fill(solid, -6, -2, 8, -1);  // floor top at 0
    slope(degrees, 2, 6, 0, 0);  // rises to the right from x = 2
    place({0, 0.5f});
    for (int i = 0; i < 30; ++i) c->Move({0.1f, -0.01f}, {1, 0});
    EXPECT_TRUE(c->collisions.right);
    if (degrees >= 45) {
        EXPECT_LT(right(), 2.1f);
        EXPECT_NEAR(bottom(mover), 0.f, 1e-3);
    } else {
        const float x0 = right();
        c->Move({0.1f, -0.01f}, {1, 0});
        EXPECT_LT(right() - x0, 0.07f) << "slower than the 0.1 asked for";
        const float surface = std::tan(degrees * bc::kPi / 180) * (right() - 0.085f - 2);
        EXPECT_NEAR(bottom(mover), surface, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, MoverUphillTest, ::testing::Values(30.f, 50.f));

}  // namespace

namespace {

// The movers' rays, on a mask no box is on, take the physics world's shortcuts (no query tree, a
// grid's box, an axis walk through the cells) and still give the answer of the grids' general walk.
TEST_F(MoverTest, MoverRaysAgreeWithTheGeneralWalk) {
    fill(solid, -6, -6, 6, -5);
    fill(solid, -6, -4, -6, 6);
    slope(30, 0, 4, -4, 0);
    slope(-50, -4, -2, -4, 3);
    fill(through, -3, 2, 3, 2);
    place({0.5f, 3});  // a character in the middle: not on the mask
    const bc::LayerMask mask = bc::LayerMask::of(kGround);
    std::vector<bc::TileGridCollider*> grids;
    for (bc::TilemapCollider2D* t : world.findAll<bc::TilemapCollider2D>())
        grids.push_back(t->gridCollider());
    ASSERT_EQ(grids.size(), 2u);
    // The world's answer without the shortcuts: a grid holding the origin is hit at distance 0, else
    // the nearest hit of the walks.
    auto walked = [&](bc::Vec2 o, bc::Vec2 d, float len) -> bc::RaycastHit {
        d = d.normalized();
        for (bc::TileGridCollider* g : grids)
            if (g->overlapPoint(o)) return {&g->collider(), o, -d, 0};
        bc::RaycastHit best;
        if (len == 0) return best;
        for (bc::TileGridCollider* g : grids) {
            float dist;
            bc::Vec2 n;
            if (g->walk(o, d, len, dist, n)) {
                best = {&g->collider(), o + d * dist, n, dist};
                len = dist;
            }
        }
        return best;
    };
    uint32_t s = 12345;
    auto rnd = [&s] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 24);
    };
    const bc::Vec2 axes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 6000; ++i) {
        bc::Vec2 o{rnd() * 14 - 7, rnd() * 14 - 7};
        // Origins on cell corners and edges too, where the touching rules live.
        if (i % 5 == 1) o.x = std::round(o.x);
        if (i % 5 == 2) o.y = std::round(o.y);
        if (i % 5 == 3) o = {std::round(o.x * 4) / 4, std::round(o.y * 4) / 4};
        const float a = rnd() * 6.2831853f;
        // The movers cast along the axes, which take a walk of their own.
        const bc::Vec2 d = i % 3 ? axes[i % 4] : bc::Vec2{std::cos(a), std::sin(a)};
        const float len = i % 7 == 0 ? std::round(rnd() * 6) : rnd() * 6;
        const bc::RaycastHit want = walked(o, d, len);
        const bc::RaycastHit got = physics.raycast(o, d, len, mask);
        ASSERT_EQ(bool(want), bool(got))
            << i << " from " << o.x << "," << o.y << " along " << d.x << "," << d.y << " for " << len;
        if (!want) continue;
        EXPECT_EQ(want.collider, got.collider);
        EXPECT_NEAR(want.distance, got.distance, 1e-5);
        EXPECT_NEAR(want.normal.x, got.normal.x, 1e-5);
        EXPECT_NEAR(want.normal.y, got.normal.y, 1e-5);
    }
}

TEST_F(MoverTest, BoxOnTheMaskLayerIsAWallToo) {
    fill(solid, -5, -2, 5, -1);
    place({0, 0.5f});
    bc::GameObject* crate = world.createObject("Crate");
    crate->setLayer(kGround);
    crate->transform().setPosition({2.5f, 0.5f, 0});
    crate->addComponent<bc::BoxCollider2D>();  // a static 1 x 1 box, face at x = 2
    world.step();
    for (int i = 0; i < 30; ++i) c->Move({0.1f, -0.01f}, {1, 0});
    EXPECT_TRUE(c->collisions.right);
    EXPECT_NEAR(right(), 2.f, 1e-4);
}

}  // namespace
