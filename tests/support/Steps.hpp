#pragma once
// Stepping a world frame by frame, for fixtures and for tests that hold a world of their own.
#include <functional>

#include "platform/core/World.hpp"

namespace steps {

inline void frames(bc::World& world, int n) {
    for (int i = 0; i < n; ++i) world.step();
}

// Game seconds at 60 frames per second (time scale 1).
inline void seconds(bc::World& world, float s) { frames(world, int(s * 60.f + 0.5f)); }

// Steps until `done` holds, at most `limit` frames: the frames it took, or -1 if it never held.
inline int until(bc::World& world, const std::function<bool()>& done, int limit) {
    for (int i = 0; i <= limit; ++i) {
        if (done()) return i;
        if (i < limit) world.step();
    }
    return -1;
}

}  // namespace steps
