#pragma once

#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

// What a boss reads of the room that created it: the room's size, its rectangle in world units
// and its own position.
struct BossRoom {
    bc::Vec2 size;
    float X_MIN = 0, X_MAX = 0, Y_MIN = 0, Y_MAX = 0;
    bc::Vec3 position;
};
