#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"

// Keeps the hit rectangle of a world-space button around its reference point up to date.
class MouseOver : public bc::Component {
  public:
    bc::Ref<bc::GameObject> Pos;
    bc::Vec2 checkMouseArea;  // half width and half height, world units
    float X_MIN = 0, X_MAX = 0, Y_MIN = 0, Y_MAX = 0;

    void onCreated() override;
    void onFrame() override;
    void refresh();
    // The edges count as inside.
    bool contains(bc::Vec2 p) const { return p.x >= X_MIN && p.x <= X_MAX && p.y >= Y_MIN && p.y <= Y_MAX; }
};
