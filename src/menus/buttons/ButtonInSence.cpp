/*
 * Polls the pointer each frame while interactable, tests a new press against the MouseOver
 * rectangle, then plays the click sound and calls the listeners. onEnabled stamps the frame in
 * which the button appeared, and OnClick ignores presses during that frame.
 */
#include "menus/buttons/ButtonInSence.hpp"

#include "audio/AudioManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

BC_COMPONENT(ButtonInSence) {
    t.field("interactable", &ButtonInSence::interactable);
}

void ButtonInSence::onCreated() {
    mouseOver = gameObject().getComponent<MouseOver>();
    if (!mouseOver) mouseOver = gameObject().addComponent<MouseOver>();
}

void ButtonInSence::onEnabled() {
    m_liveFrame = bc::Time::frameCount();
}

void ButtonInSence::onFrame() {
    if (interactable) OnClick();
}

// Does not look at interactable itself; onFrame does, so a direct call can fire a disabled button.
void ButtonInSence::OnClick() {
    // A press on screen-space UI lying over the button (an ad's backdrop, say) is the UI's.
    if (!bc::Input::getWorldClickDown() || !mouseOver || bc::Time::frameCount() == m_liveFrame) return;
    if (!mouseOver->contains(bc::Input::mouseWorldPosition())) return;
    if (AudioManager::instance) AudioManager::instance->Play("Button", 0.3f);
    onClick.Invoke();
}
