#pragma once

#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

namespace bc {
class Transform;
class Rigidbody2D;
class CircleCollider2D;
}  // namespace bc

// What one frame of a pickup's homing does, shared by money and item pickups.
struct PickupHoming {
    enum class Step { Wait, Start, Move, Collect };

    // d is measured before this frame's move; homing starts on one frame and moves from the next.
    static Step decide(bool moveEnable, bool move, float d, float moveDistance) {
        if (!moveEnable) return Step::Wait;
        if (move) return d < kCollectDistance ? Step::Collect : Step::Move;
        return d < moveDistance ? Step::Start : Step::Wait;
    }

    // Runs one frame of the glide: once moving, the pickup leaves physics and eases toward the
    // player by `rate`. True on the frame it arrives, when the caller collects it.
    static bool follow(bc::Transform& self, const bc::Vec3& player, bool moveEnable, bool& move,
                       float moveDistance, float rate, bc::Rigidbody2D* rb, bc::CircleCollider2D* collider);

    static constexpr float kCollectDistance = 0.2f;
};
