#pragma once
#include "platform/core/Vec2.hpp"

namespace bc {

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    // Grows the size by `amount` (half on each side); a negative amount shrinks it.
    void expand(float amount) {
        Vec2 h{amount * 0.5f, amount * 0.5f};
        min -= h;
        max += h;
    }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace bc
