#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/AnalogGlitch.hpp"
#include "platform/render/DigitalGlitch.hpp"

class CharacterControl;

// The level's run manager. For now only what the characters and cameras reach: the player, the
// boss registration, the boss-bar request and the two screen-glitch effects they raise.
class GameManager : public bc::Component {
  public:
    static inline bc::Ref<GameManager> instance;

    bc::Ref<bc::GameObject> player;
    bc::Ref<bc::DigitalGlitch> digitalGlitch;
    bc::Ref<bc::AnalogGlitch> analogGlitch;
    bc::Ref<CharacterControl> Boss;
    bool BossHPUIAppear = true;

    void onCreated() override;
    void onDestroyed() override;
};
