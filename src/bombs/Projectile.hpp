#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/Collision2D.hpp"

// A thrown object that is gone on its first collision of any kind.
class Projectile : public bc::Component, public bc::CollisionListener {
  public:
    void onCollisionEnter2D(const bc::Collision2D& collision) override;
};
