#pragma once

#include "characters/mover/CollisionInfo.hpp"
#include "characters/mover/RaycastController.hpp"
#include "platform/core/Vec2.hpp"

// Moves a character by a requested displacement and stops it at solid geometry: walls on both
// sides whatever their angle, floors and ceilings, slopes followed downhill, and one-way
// platforms (colliders tagged "Through") passed from below.
class Controller2D : public RaycastController {
  public:
    float maxDescendAngle = 45;
    CollisionInfo collisions;
    bc::Vec2 playerInput;

    void onFirstFrame() override;

    void Move(bc::Vec2 moveAmount, bc::Vec2 input, bool standingOnPlatform = false);
    void ResetFallingThroughPlatform();

  private:
    void HorizontalCollisions(bc::Vec2& moveAmount);
    void VerticalCollisions(bc::Vec2& moveAmount);
    void DescendSlope(bc::Vec2& moveAmount);
};
