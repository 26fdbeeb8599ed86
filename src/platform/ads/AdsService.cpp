/*
 * Moves the provider's clock on before draining, so events posted by that step run in the same
 * frame.
 */
#include "platform/ads/AdsService.hpp"

#include "platform/ads/AdsProvider.hpp"
#include "platform/core/World.hpp"

namespace bc {

void AdsService::onBeginFrame(World& world) {
    AdsProvider& ads = AdsProvider::shared();
    ads.advanceGameClock(world.time().unscaledTime);
    ads.events().drain();
}

}  // namespace bc
