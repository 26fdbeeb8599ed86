#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/LayerMask.hpp"

// The walking enemy's decision parameters; the decision step itself lives on its CharacterControl.
class EnemyAI : public bc::Component {
  public:
    bool checkEnable = true;
    float checkPalyerTime = 0.1f;
    float time = 0;
    bc::LayerMask HitLayer = bc::LayerMask::none();
    bc::LayerMask WallLayer = bc::LayerMask::none();
    bool FireBmob = false;
    bool SelfBmob = false;
    float fireTime = 0;
    float _fireTime = 0;
    float selfBombDistance = 0;

    void onCreated() override;
    void ResetCheckPlayerTime() { time = checkPalyerTime; }
};
