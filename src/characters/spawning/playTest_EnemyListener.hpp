#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class CharacterControl;
class SpwanEnemy;

// Put on each enemy of the test level's spawner: counts its death as a kill and leaves the group.
class playTest_EnemyListener : public bc::Component {
  public:
    bc::Ref<CharacterControl> control;
    bc::Ref<SpwanEnemy> spwanEnemy;

    void onFirstFrame() override;
};
