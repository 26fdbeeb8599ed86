#pragma once

#include "platform/core/Component.hpp"

// Asks for 60 frames per second and stays for the whole application: the per-frame easings of the
// game are tuned to that rate.
class FPSSetting : public bc::Component {
  public:
    void onCreated() override;
};
