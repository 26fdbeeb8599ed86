#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

// Turns a camera left or right, a fixed step per physics step, while the pointer is dragged on the
// world.
class WatchViewControl : public bc::Component {
  public:
    int dir = 0;
    float rotateRate = 0.05f;
    bc::Ref<bc::GameObject> MainCamera;
    float m_x = 0;

    float X() const { return m_x; }
    // Stores the pointer x and the direction it moved since the last one.
    void X(float value);

    void onPhysicsStep() override;

  private:
    bool m_held = false;  // the world press as the last step saw it
};
