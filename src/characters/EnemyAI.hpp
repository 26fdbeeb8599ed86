#pragma once

#include "platform/core/Component.hpp"

// The walking enemy's decision parameters. Only the switch the bomb launcher turns off for now;
// the decision step itself comes with the enemies.
class EnemyAI : public bc::Component {
  public:
    bool checkEnable = true;
};
