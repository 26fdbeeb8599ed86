#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Vec3.hpp"

// The look of a world-space button under the pointer: a little larger while hovered, darker while
// held down on it, greyed while it is not interactable. Drives the sprite on its object.
class ButtonFeedback : public bc::Component {
  public:
    float hoverScale = 1.08f;
    bc::Color pressedTint{0.75f, 0.75f, 0.8f, 1};
    bc::Color disabledTint{0.5f, 0.5f, 0.55f, 1};

    void onCreated() override;
    void onFrame() override;

  private:
    bc::Vec3 m_scale{1, 1, 1};
    bc::Color m_color;
};
