/*
 * Drains the shared provider's event queue as each frame begins.
 */
#include "platform/ads/AdsService.hpp"

#include "platform/ads/AdsProvider.hpp"

namespace bc {

void AdsService::onBeginFrame(World&) {
    AdsProvider::shared().events().drain();
}

}  // namespace bc
