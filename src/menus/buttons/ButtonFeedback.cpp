/*
 * Recomputes scale and colour every frame from the values captured at creation, so the effects
 * never build up and vanish once their condition ends. The state comes from the ButtonInSence on
 * the same object, which is only read.
 */
#include "menus/buttons/ButtonFeedback.hpp"

#include "menus/buttons/ButtonInSence.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SpriteRenderer.hpp"

BC_COMPONENT(ButtonFeedback) {
    t.field("hoverScale", &ButtonFeedback::hoverScale)
        .field("pressedTint", &ButtonFeedback::pressedTint)
        .field("disabledTint", &ButtonFeedback::disabledTint);
}

void ButtonFeedback::onCreated() {
    // These are the resting values; a scale or colour set by other code later is overwritten on
    // the next frame.
    m_scale = transform().localScale();
    if (auto* sr = gameObject().getComponent<bc::SpriteRenderer>()) m_color = sr->color;
}

void ButtonFeedback::onFrame() {
    auto* button = gameObject().getComponent<ButtonInSence>();
    auto* sr = gameObject().getComponent<bc::SpriteRenderer>();
    if (!button || !button->mouseOver) return;
    // The pointer as the button itself sees it: a press on screen UI is not the button's, and a
    // lifted finger hovers nowhere.
    const bool over = button->interactable && bc::Input::getWorldHover() &&
                      button->mouseOver->contains(bc::Input::mouseWorldPosition());
    const bool held = over && bc::Input::getWorldClick();
    const float s = over ? hoverScale : 1.f;
    transform().setLocalScale({m_scale.x * s, m_scale.y * s, m_scale.z});
    if (!sr) return;
    bc::Color c = m_color;
    const bc::Color* tint = !button->interactable ? &disabledTint : held ? &pressedTint : nullptr;
    // The tint multiplies each channel of the resting colour: a red of 0.8 under a pressed tint of
    // 0.75 gives 0.6.
    if (tint) c = {c.r * tint->r, c.g * tint->g, c.b * tint->b, c.a * tint->a};
    sr->color = c;
}
