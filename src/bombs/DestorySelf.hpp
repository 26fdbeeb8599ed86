#pragma once

#include "platform/core/Component.hpp"

// Removes a short-lived effect object Time seconds after its first frame.
class DestorySelf : public bc::Component {
  public:
    float Time = 1.f;

    void onFirstFrame() override;
};
