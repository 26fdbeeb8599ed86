#pragma once

#include "platform/core/Component.hpp"

// Developer key of the test level: F8 takes the player's hit points to 0, so the end of a run can
// be tried without a hazard. Put it only in scenes meant for testing.
class DebugKillKey : public bc::Component {
  public:
    void onFrame() override;
};
