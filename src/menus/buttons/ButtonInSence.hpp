#pragma once

#include <cstdint>

#include "menus/buttons/ButtonEvent.hpp"
#include "menus/buttons/MouseOver.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// A world-space button: fires its click listeners when the primary pointer goes down inside the
// rectangle of the MouseOver on its object, while interactable. Buttons do not shadow each other;
// screen-space UI does (a press the UI took is no click in the world).
class ButtonInSence : public bc::Component {
  public:
    bc::Ref<MouseOver> mouseOver;
    ButtonEvent onClick;
    bool interactable = false;

    ButtonInSence() = default;
    // Copies keep the settings, not the listeners: those belong to the original's wiring.
    ButtonInSence(const ButtonInSence& o) : bc::Component(o), interactable(o.interactable) {}

    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;
    void OnClick();

  private:
    // A button shown by another button's press in the same frame must not take that press too:
    // pages share screen places, and one tap would go through to the next page.
    uint64_t m_liveFrame = 0;
};
