#pragma once
#include <string>

#include "platform/ads/AdEvent.hpp"
#include "platform/ads/AdRequest.hpp"

namespace bc {

// A strip ad at an edge of the screen, shown once it has loaded, until it is destroyed.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isShowing() const = 0;
    virtual void destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
};

}  // namespace bc
