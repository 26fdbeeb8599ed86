#pragma once
#include <string>

#include "platform/ads/AdEvent.hpp"
#include "platform/ads/AdRequest.hpp"

namespace bc {

// A full-screen ad shown between two moments of play. Made by an AdsProvider for one ad unit and
// used once: after it closes, make a new one. Its events run on the main loop.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Does nothing unless it is loaded.
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
};

}  // namespace bc
