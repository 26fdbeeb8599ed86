/*
 * Casts rays against the physics world from a box collider shrunk by the skin width. Creation
 * looks up the collider and the physics world, and the first frame works out the gaps between
 * rays. UpdateRaycastOrigins takes the corners from wherever the collider is at that moment, so
 * they go stale once the object moves.
 */
#include "characters/mover/RaycastController.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"

BC_COMPONENT(RaycastController) {
    t.field("collisionMask", &RaycastController::collisionMask)
        .field("horizontalRayCount", &RaycastController::horizontalRayCount)
        .field("verticalRayCount", &RaycastController::verticalRayCount);
}

void RaycastController::onCreated() {
    collider = gameObject().getComponent<bc::BoxCollider2D>();
    m_physics = &bc::PhysicsService::of(world()).world();
}

void RaycastController::onFirstFrame() {
    CalculateRaySpacing();
}

bc::Bounds2D RaycastController::innerBounds() const {
    bc::Bounds2D b = collider->bounds();
    b.expand(skinWidth * -2);
    return b;
}

void RaycastController::UpdateRaycastOrigins() {
    const bc::Bounds2D b = innerBounds();
    raycastOrigins.bottomLeft = {b.min.x, b.min.y};
    raycastOrigins.bottomRight = {b.max.x, b.min.y};
    raycastOrigins.topLeft = {b.min.x, b.max.y};
    raycastOrigins.topRight = {b.max.x, b.max.y};
}

void RaycastController::CalculateRaySpacing() {
    const bc::Vec2 size = innerBounds().size();
    horizontalRayCount = 7;
    verticalRayCount = 7;
    // Seven rays leave six gaps, so they span corner to corner: a collider 1.37 high shrinks by
    // 0.17 to 1.2 and gets a ray every 0.2.
    horizontalRaySpacing = size.y / float(horizontalRayCount - 1);
    verticalRaySpacing = size.x / float(verticalRayCount - 1);
}

bc::RaycastHit RaycastController::castRay(bc::Vec2 origin, bc::Vec2 direction, float length) const {
    return m_physics->raycast(origin, direction, length, collisionMask);
}
