/*
 * Drives the sprite's alpha from the character's recovery state: dim and full by turns while
 * recovering, full otherwise.
 */
#include "characters/RecoverBlink.hpp"

#include <cmath>

#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Time.hpp"

BC_COMPONENT(RecoverBlink) {
    t.field("blinkTime", &RecoverBlink::blinkTime).field("dimAlpha", &RecoverBlink::dimAlpha);
}

void RecoverBlink::onFirstFrame() {
    m_control = gameObject().getComponent<CharacterControl>();
    m_sprite = gameObject().getComponent<bc::SpriteRenderer>();
}

void RecoverBlink::onAfterFrame() {
    CharacterControl* c = m_control.get();
    bc::SpriteRenderer* sp = m_sprite.get();
    if (!c || !sp) return;
    if (!c->recovering()) {
        // Restarting the clock makes the next recovery begin dimmed.
        m_clock = 0;
        sp->color.a = 1;
        return;
    }
    // Dimmed first, so the hit shows on its own frame.
    const bool dim = blinkTime <= 0 || std::fmod(m_clock, 2 * blinkTime) < blinkTime;
    // With blinkTime 0.08, a clock of 0.05 is dim, 0.10 is full and 0.17 wraps to 0.01, dim again.
    sp->color.a = dim ? dimAlpha : 1;
    m_clock += bc::Time::deltaTime();
}
