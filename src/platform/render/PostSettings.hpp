#pragma once
#include "platform/core/Component.hpp"

namespace bc {

// The retro post-processing setting: its colour-shift amount (clamped to 0..1 in the shader).
class PostSettings : public Component {
  public:
    float colorShift = 0;
};

}  // namespace bc
