/*
 * Registers the button types' fields and ties TouchButton to the input service. A non-zero m_id
 * means a virtual button is registered: onEnabled sets it, onDisabled clears it, and the callback
 * in between supplies the current name and rectangle.
 */
#include "platform/ui/UiButton.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace bc {

BC_COMPONENT(UiButton) {
    t.field("interactable", &UiButton::interactable);
}

BC_COMPONENT(PointerEvents) {}

BC_COMPONENT(UiMask) {}

BC_COMPONENT(TouchButton) {
    t.field("buttonName", &TouchButton::buttonName);
}

void TouchButton::onEnabled() {
    if (m_id) return;
    m_id = world().service<Input>().addTouchButton([this](std::string& name, ScreenRect& rect) {
        name = buttonName;
        UiRect* r = gameObject().getComponent<UiRect>();
        if (!r) {
            rect = {};
            return;
        }
        UiSystem& ui = world().service<UiSystem>();
        // Brings the layout up to date before converting, so the rectangle fits the current window
        // size.
        ui.refreshLayout(world());
        rect = ui.screenRectOf(*r);
    });
}

void TouchButton::onDisabled() {
    if (m_id) world().service<Input>().removeTouchButton(m_id);
    m_id = 0;
}

// The callback holds this, so it must be gone before the object is; a repeated onDisabled does
// nothing.
void TouchButton::onDestroyed() {
    onDisabled();
}

}  // namespace bc
