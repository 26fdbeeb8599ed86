#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

class CharacterControl;

// The level's run manager. For now only what the characters and cameras reach: the player, the
// boss registration, the boss-bar request and the two screen-glitch effects they raise.
class GameManager : public bc::Component {
  public:
    static inline bc::Ref<GameManager> instance;

    // The glitch effects' values; the run manager eases them back towards zero.
    struct DigitalGlitch {
        float intensity = 0;
    };
    struct AnalogGlitch {
        float scanLineJitter = 0;
        float verticalJump = 0;
        float horizontalShake = 0;
        float colorDrift = 0;
    };

    bc::Ref<bc::GameObject> player;
    DigitalGlitch digitalGlitch;
    AnalogGlitch analogGlitch;
    bc::Ref<CharacterControl> Boss;
    bool BossHPUIAppear = true;

    void onCreated() override;
    void onDestroyed() override;
};
