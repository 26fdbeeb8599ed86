#pragma once

#include "menus/ButtonEvent.hpp"
#include "menus/MouseOver.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// A world-space button: fires its click listeners when the primary pointer goes down inside the
// rectangle of the MouseOver on its object, while interactable. Buttons do not shadow each other.
class ButtonInSence : public bc::Component {
  public:
    bc::Ref<MouseOver> mouseOver;
    ButtonEvent onClick;
    bool interactable = false;

    ButtonInSence() = default;
    // Copies keep the settings, not the listeners: those belong to the original's wiring.
    ButtonInSence(const ButtonInSence& o) : bc::Component(o), interactable(o.interactable) {}

    void onCreated() override;
    void onFrame() override;
    void OnClick();
};
