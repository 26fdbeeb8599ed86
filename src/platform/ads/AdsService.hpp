#pragma once
#include "platform/core/WorldService.hpp"

namespace bc {

// Runs the ads provider's queued events at the start of every frame, on the main thread.
class AdsService : public WorldService {
  public:
    int order() const override { return -800; }
    void onBeginFrame(World& world) override;
};

}  // namespace bc
