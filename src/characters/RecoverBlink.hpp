#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/SpriteRenderer.hpp"

class CharacterControl;

// Blinks the character's sprite while it recovers from a hit, so the player can see that blasts
// push but cannot hurt for that moment.
class RecoverBlink : public bc::Component {
  public:
    float blinkTime = 0.08f;  // seconds shown, then as long dimmed
    float dimAlpha = 0.2f;

    void onFirstFrame() override;
    void onAfterFrame() override;

  private:
    bc::Ref<CharacterControl> m_control;
    bc::Ref<bc::SpriteRenderer> m_sprite;
    float m_clock = 0;
};
