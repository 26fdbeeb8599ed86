#include "menus/MenuAds.hpp"

// The ads manager is its own subsystem; the menus build with or without it.
#if __has_include("ads/AdmobAdsManager.hpp")
#include "ads/AdmobAdsManager.hpp"
#define BC_MENUS_HAVE_ADS 1
#endif

void MenuAds::ShowRewardAd(std::function<void()> action) {
#ifdef BC_MENUS_HAVE_ADS
    AdmobAdsManager::TryShowRewardAd(std::move(action));
#else
    (void)action;
#endif
}

void MenuAds::ShowInterstitialAd(std::function<void()> action) {
#ifdef BC_MENUS_HAVE_ADS
    AdmobAdsManager::TryShowInterstitialAd(std::move(action));
#else
    (void)action;
#endif
}
