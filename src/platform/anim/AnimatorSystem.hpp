#pragma once
#include "platform/core/WorldService.hpp"

namespace bc {

// Advances every active Animator once per frame in the world's animation stage, each inside the
// frame loop's guard so one failing machine does not stop the others.
class AnimatorSystem : public WorldService {
  public:
    void onAnimate(World& world, float dt) override;
};

}  // namespace bc
