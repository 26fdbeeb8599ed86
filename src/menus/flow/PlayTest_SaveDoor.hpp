#pragma once

#include "platform/core/Component.hpp"

// The test level's exit: the player reaching the door goes back to the menu, once.
class PlayTest_SaveDoor : public bc::Component {
  public:
    bool end = false;

    void onFrame() override;
};
