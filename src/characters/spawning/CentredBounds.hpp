#pragma once
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

// The bounds of a rectangle of the given size centred on a point: rooms, spawners and borders
// keep theirs in four fields of their own.
inline void centredBounds(bc::Vec3 centre, bc::Vec2 size, float& xMin, float& xMax, float& yMin,
                          float& yMax) {
    xMin = centre.x - size.x / 2;
    xMax = centre.x + size.x / 2;
    yMin = centre.y - size.y / 2;
    yMax = centre.y + size.y / 2;
}
