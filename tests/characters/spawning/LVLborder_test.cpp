/*
 * Checks that the border turns its position and size into limits on the first step, and that
 * points are then tested against those limits with the edges left out.
 */
#include "characters/spawning/LVLborder.hpp"

#include <gtest/gtest.h>

#include "platform/core/World.hpp"

namespace {

TEST(LVLborder, InsideMeansStrictlyWithinTheRectangleWorkedOutOnTheFirstFrame) {
    bc::World world;
    bc::GameObject* o = world.createObject("Border");
    o->transform().setPosition({2, 1, 0});
    auto* b = o->addComponent<LVLborder>();
    b->size = {4, 2};
    world.step();
    // The position is the centre: 2 ± 4 / 2 gives x from 0 to 4, and 1 ± 2 / 2 gives y from 0 to
    // 2.
    EXPECT_FLOAT_EQ(b->X_MIN, 0);
    EXPECT_FLOAT_EQ(b->X_MAX, 4);
    EXPECT_FLOAT_EQ(b->Y_MIN, 0);
    EXPECT_FLOAT_EQ(b->Y_MAX, 2);

    struct Case {
        bc::Vec3 pos;
        bool inside;
    };
    const Case cases[] = {
        {{2, 1, 0}, true},  {{0.01f, 1.99f, 0}, true}, {{0, 1, 0}, false},  {{4, 1, 0}, false},
        {{2, 0, 0}, false}, {{2, 2, 0}, false},        {{-1, 1, 0}, false}, {{2, 1, 50}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b->checkObjInBorder(c.pos), c.inside) << c.pos.x << ", " << c.pos.y << ", " << c.pos.z;
}

}  // namespace
