#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/AdRetryBackoff.hpp"
#include "platform/ads/AdRequest.hpp"
#include "platform/ads/BannerView.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/ads/RewardedAd.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// The one component that talks to the ads SDK. It lives for the whole app, keeps one interstitial
// and one rewarded ad loaded, optionally shows a banner at the top, and shows an ad on request
// with a callback: on close for the interstitial, on the earned reward for the rewarded ad.
class AdmobAdsManager : public bc::Component {
  public:
    static bc::Ref<AdmobAdsManager> instance;

    bool userBannerAds = false;
    std::shared_ptr<bc::BannerView> adBanner;
    std::shared_ptr<bc::InterstitialAd> adInterstitial;
    std::shared_ptr<bc::RewardedAd> adReward;
    // Configuration: set in the scene data, never in code.
    std::string idApp;
    std::string idBanner;
    std::string idInterstitial;
    std::string idReward;
    std::function<void()> HandleInterstitial_Action = [] {};
    std::function<void()> HandleRewarded_Action = [] {};

    void ShowInterstitialAd(std::function<void()> action);
    void ShowRewardAd(std::function<void()> action);
    // For callers: a missing manager is the same as no ad ready, the action is never called.
    // True when an ad was shown.
    static bool TryShowInterstitialAd(std::function<void()> action);
    static bool TryShowRewardAd(std::function<void()> action);

    void RequestBannerAd();
    void RequestInterstitialAd();
    void RequestRewardAd();
    bc::AdRequest AdRequestBuild();
    void DestroyBannerAd();
    void DestroyInterstitialAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const bc::AdReward& reward);
    void HandleRewardedAdClosed();

    // Unscaled time of the next retry of a failed load, or a negative number when none is due.
    double interstitialRetryAt() const { return m_interstitialRetryAt; }
    double rewardRetryAt() const { return m_rewardRetryAt; }

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

  private:
    void subscribeInterstitial();
    void unsubscribeInterstitial();
    void subscribeReward();
    void unsubscribeReward();

    int m_interstitialTokens[4] = {};
    int m_rewardTokens[6] = {};
    AdRetryBackoff m_interstitialBackoff;
    AdRetryBackoff m_rewardBackoff;
    double m_interstitialRetryAt = -1;
    double m_rewardRetryAt = -1;
};
