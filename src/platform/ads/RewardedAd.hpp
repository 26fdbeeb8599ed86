#pragma once
#include <string>

#include "platform/ads/AdEvent.hpp"
#include "platform/ads/AdRequest.hpp"

namespace bc {

// A full-screen ad that grants a reward when it is watched to the end. Made by an AdsProvider for
// one ad unit and used once. Its events run on the main loop.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Raises OnAdFailedToShow when it is not loaded.
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const std::string&> OnAdFailedToShow;
    AdEvent<const AdReward&> OnUserEarnedReward;
    AdEvent<> OnAdClosed;
};

}  // namespace bc
