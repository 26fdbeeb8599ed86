#pragma once

#include "platform/core/Component.hpp"

// Shakes the main camera once, when asked.
class sh : public bc::Component {
  public:
    bool shake = false;
    bool _shake = true;
    void onFrame() override;
};
