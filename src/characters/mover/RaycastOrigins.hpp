#pragma once

#include "platform/core/Vec2.hpp"

// The four corners of a character's collider, inset by the skin width.
struct RaycastOrigins {
    bc::Vec2 topLeft, topRight;
    bc::Vec2 bottomLeft, bottomRight;
};
