#pragma once

#include "platform/core/Vec2.hpp"

// What one frame of a pickup's homing does, shared by money and item pickups.
struct PickupHoming {
    enum class Step { Wait, Start, Move, Collect };

    // d is measured before this frame's move; homing starts on one frame and moves from the next.
    static Step decide(bool moveEnable, bool move, float d, float moveDistance) {
        if (!moveEnable) return Step::Wait;
        if (move) return d < kCollectDistance ? Step::Collect : Step::Move;
        return d < moveDistance ? Step::Start : Step::Wait;
    }
    static constexpr float kCollectDistance = 0.2f;
};
