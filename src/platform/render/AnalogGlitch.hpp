#pragma once
#include "platform/core/Component.hpp"

namespace bc {

// Analog glitch pass; each value is clamped to 0..1 in the shader. The first active one is used.
class AnalogGlitch : public Component {
  public:
    float scanLineJitter = 0;
    float verticalJump = 0;
    float horizontalShake = 0;
    float colorDrift = 0;
};

}  // namespace bc
