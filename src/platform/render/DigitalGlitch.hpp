#pragma once
#include "platform/core/Component.hpp"

namespace bc {

// Digital glitch pass. Game code adds to the intensity freely; the shader clamps it to 0..1. The
// first active one in the scene is used.
class DigitalGlitch : public Component {
  public:
    float intensity = 0;
};

}  // namespace bc
