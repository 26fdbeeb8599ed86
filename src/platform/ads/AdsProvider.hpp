#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdEventQueue.hpp"
#include "platform/ads/BannerView.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/ads/RewardedAd.hpp"

namespace bc {

// The mobile ads SDK as the game sees it. Ad objects may report from threads of their own; every
// event goes through events() and runs when the main loop drains it (AdsService), so handlers
// only ever run on the main thread. On Android the real SDK's bridge implements this; desktop
// builds and tests use SimulatedAds.
class AdsProvider {
  public:
    virtual ~AdsProvider() = default;

    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> makeRewarded(const std::string& unitId) = 0;

    AdEventQueue& events() { return *m_events; }
    // Called by the main loop at the start of every frame, before the events are drained, with
    // the game's unscaled clock; a provider that keeps time by the game's frames uses it.
    virtual void advanceGameClock(double /*unscaledSeconds*/) {}

    // The provider the game uses: a SimulatedAds made on first use unless one was set.
    static AdsProvider& shared();
    static void setShared(std::shared_ptr<AdsProvider> provider);

  protected:
    std::shared_ptr<AdEventQueue> m_events = std::make_shared<AdEventQueue>();
};

}  // namespace bc
