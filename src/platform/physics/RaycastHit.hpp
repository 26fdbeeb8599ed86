#pragma once
#include "platform/core/Vec2.hpp"

namespace bc {

class Collider;

// The nearest hit of a ray. A miss has no collider, distance 0 and point (0, 0).
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    // Surface normal at the hit; a ray starting inside a shape gets the reverse of its direction.
    Vec2 normal;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace bc
