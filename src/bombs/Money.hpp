#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

// A money pickup: pops out of a broken tile, waits dalyTime, then glides to the player once near
// and adds its worth to the run's money and one to its stones.
class Money : public bc::Component {
  public:
    int money = 1;
    float moveDistance = 3.f;
    bc::Ref<bc::Rigidbody2D> rb;
    bc::Ref<bc::CircleCollider2D> CircleCollider;
    bool move = false;
    float rate = 0.1f;
    float dalyTime = 0.5f;
    bool moveEnable = false;

    void onFirstFrame() override;
    void onFrame() override;
    void mMove();

  private:
    bool m_collected = false;
};
