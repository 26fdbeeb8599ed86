#pragma once
#include "platform/physics/Collider2D.hpp"

namespace bc {

// A circle collider of `radius` at `offset` from its object.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    void setRadius(float r) {
        radius = r;
        apply();
    }

  protected:
    ColliderDef shapeDef() const override;
};

}  // namespace bc
