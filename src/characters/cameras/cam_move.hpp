#pragma once

#include "platform/core/Component.hpp"

// Scrolls its object downwards at a constant speed.
class cam_move : public bc::Component {
  public:
    float speed = 0;
    void onFrame() override;
};
