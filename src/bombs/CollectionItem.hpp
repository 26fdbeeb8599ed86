#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

// An item pickup dropped by a box: jumps up, waits, glides to the player once near, and on contact
// unlocks its item, adds one to the held count and saves at once.
class CollectionItem : public bc::Component {
  public:
    int ID = 0;
    bc::Ref<bc::Rigidbody2D> rb;
    bc::Ref<bc::CircleCollider2D> CircleCollider;
    bc::Ref<bc::SpriteRenderer> sprite;
    float moveDistance = 3.f;
    float dalyTime = 0.5f;
    bool moveEnable = false;
    bool move = false;
    float rate = 0.1f;
    float jumpFroce = 500.f;

    void onFirstFrame() override;
    void onFrame() override;
    void mMove();

  private:
    void collect();
    bool m_collected = false;
};
