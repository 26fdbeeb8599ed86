#pragma once
#include "platform/core/Component.hpp"

namespace bc {

// The simulated banner: a strip with a label at the top or bottom edge of the screen.
class SimulatedBannerStrip : public Component {
  public:
    // Opens one in the current world, persistent across scene loads; null without a world.
    static GameObject* open(bool top);
    void onFrame() override;
};

}  // namespace bc
