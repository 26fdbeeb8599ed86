/*
 * Holds the one shared provider in a function-local static.
 */
#include "platform/ads/AdsProvider.hpp"

#include "platform/ads/SimulatedAds.hpp"

namespace bc {

namespace {
std::shared_ptr<AdsProvider>& slot() {
    static std::shared_ptr<AdsProvider> p;
    return p;
}
}  // namespace

AdsProvider& AdsProvider::shared() {
    // After setShared(nullptr), the next call builds a fresh SimulatedAds here.
    if (!slot()) slot() = std::make_shared<SimulatedAds>();
    return *slot();
}

void AdsProvider::setShared(std::shared_ptr<AdsProvider> provider) {
    slot() = std::move(provider);
}

}  // namespace bc
