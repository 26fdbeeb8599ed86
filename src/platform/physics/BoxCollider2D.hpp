#pragma once
#include "platform/physics/Collider2D.hpp"

namespace bc {

// A box collider of `size` at `offset` from its object.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

    void setSize(Vec2 s) {
        size = s;
        apply();
    }

  protected:
    ColliderDef shapeDef() const override;
};

}  // namespace bc
