#include "characters/mover/Controller2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider.hpp"

void bcDescribe_RaycastController(bc::TypeBuilder<RaycastController>& t);

BC_COMPONENT(Controller2D) {
    t.base<RaycastController>(&bcDescribe_RaycastController)
        .field("maxDescendAngle", &Controller2D::maxDescendAngle)
        .field("playerInput", &Controller2D::playerInput)
        .method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

namespace {
constexpr float kDegToRad = bc::kPi / 180.f;
// The descend ray has no length of its own; this reaches past any level.
constexpr float kUnlimited = 1000.f;
}  // namespace

void Controller2D::onFirstFrame() {
    RaycastController::onFirstFrame();
    collisions.faceDir = 1;
}

void Controller2D::Move(bc::Vec2 moveAmount, bc::Vec2 input, bool standingOnPlatform) {
    UpdateRaycastOrigins();
    collisions.Reset();
    collisions.moveAmountOld = moveAmount;
    playerInput = input;

    if (moveAmount.x != 0) collisions.faceDir = moveAmount.x > 0 ? 1 : -1;
    if (moveAmount.y < 0) DescendSlope(moveAmount);
    // Always, so that a wall on the facing side is known while standing still.
    HorizontalCollisions(moveAmount);
    if (moveAmount.y != 0) VerticalCollisions(moveAmount);

    transform().translate(bc::Vec3(moveAmount.x, moveAmount.y, 0), false);
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::ResetFallingThroughPlatform() {
    collisions.fallingThroughPlatform = false;
}

void Controller2D::HorizontalCollisions(bc::Vec2& moveAmount) {
    const float directionX = float(collisions.faceDir);
    const float wanted = std::fabs(moveAmount.x);
    float rayLength = std::fabs(moveAmount.x) + skinWidth;
    if (std::fabs(moveAmount.x) < skinWidth) rayLength = 2 * skinWidth;

    const bc::Vec2 base = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    for (int i = 0; i < horizontalRayCount; ++i) {
        const bc::Vec2 origin = base + bc::Vec2(0, horizontalRaySpacing * float(i));
        const bc::RaycastHit hit = castRay(origin, {directionX, 0}, rayLength);
        // A ray that starts inside a collider says nothing about where the wall is.
        if (!hit || hit.distance <= 0) continue;
        // A wall may shorten the move or push out of it, never lengthen it: the rays reach
        // further than a small move, and pulling a still character to a wall would walk it up
        // any slope it stands beside.
        moveAmount.x = std::min(hit.distance - skinWidth, wanted) * directionX;
        rayLength = hit.distance;
        collisions.left = directionX == -1;
        collisions.right = directionX == 1;
    }
}

void Controller2D::VerticalCollisions(bc::Vec2& moveAmount) {
    const float directionY = moveAmount.y > 0 ? 1.f : -1.f;
    float rayLength = std::fabs(moveAmount.y) + skinWidth;

    const bc::Vec2 base = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    for (int i = 0; i < verticalRayCount; ++i) {
        const bc::Vec2 origin = base + bc::Vec2(verticalRaySpacing * float(i) + moveAmount.x, 0);
        const bc::RaycastHit hit = castRay(origin, {0, directionY}, rayLength);
        if (!hit) continue;
        if (hit.collider->tag() == "Through") {
            if (directionY == 1 || hit.distance == 0 || collisions.fallingThroughPlatform) continue;
            if (playerInput.y == -1) {
                collisions.fallingThroughPlatform = true;
                invoke("ResetFallingThroughPlatform", 0.5f);
                continue;
            }
        }
        moveAmount.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        collisions.below = directionY == -1;
        collisions.above = directionY == 1;
    }
}

void Controller2D::DescendSlope(bc::Vec2& moveAmount) {
    const float directionX = bc::signOf(moveAmount.x);
    // The trailing foot: it is the last to leave a slope falling away ahead.
    const bc::Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    const bc::RaycastHit hit = castRay(origin, {0, -1}, kUnlimited);
    if (!hit) return;
    const float slopeAngle = bc::angleBetween(hit.normal, {0, 1});
    if (slopeAngle == 0 || slopeAngle > maxDescendAngle) return;
    if (bc::signOf(hit.normal.x) != directionX) return;
    const float d = std::fabs(moveAmount.x);
    if (hit.distance - skinWidth > bc::detmath::tan(slopeAngle * kDegToRad) * d) return;
    moveAmount.x = bc::detmath::cos(slopeAngle * kDegToRad) * d * bc::signOf(moveAmount.x);
    moveAmount.y -= bc::detmath::sin(slopeAngle * kDegToRad) * d;
    collisions.slopeAngle = slopeAngle;
    collisions.descendingSlope = true;
    collisions.below = true;
}
