#pragma once
#include <cmath>

#include "platform/core/Vec2.hpp"

namespace bc {

// An integer grid cell, y up. Cell (x, y) covers the world square from (x, y) to (x + 1, y + 1).
struct Cell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Cell&) const = default;
    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
};

inline Cell cellAt(Vec2 world) {
    return {int(std::floor(world.x)), int(std::floor(world.y))};
}

}  // namespace bc
