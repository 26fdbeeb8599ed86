#pragma once

#include "characters/mover/RaycastOrigins.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/Bounds2D.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace bc {
class BoxCollider2D;
class PhysicsWorld;
}  // namespace bc

// Casts fans of rays from just inside a character's box collider. Base of Controller2D.
class RaycastController : public bc::Component {
  public:
    bc::LayerMask collisionMask = bc::LayerMask::none();
    static constexpr float skinWidth = 0.085f;
    int horizontalRayCount = 0;
    int verticalRayCount = 0;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    // The box collider on this object (found on creation).
    bc::Ref<bc::BoxCollider2D> collider;
    RaycastOrigins raycastOrigins;

    void onCreated() override;
    void onFirstFrame() override;

    void UpdateRaycastOrigins();
    void CalculateRaySpacing();

  protected:
    // The collider's world bounds shrunk by the skin width on every side.
    bc::Bounds2D innerBounds() const;
    bc::RaycastHit castRay(bc::Vec2 origin, bc::Vec2 direction, float length) const;

  private:
    bc::PhysicsWorld* m_physics = nullptr;
};
