/*
 * Keeps an interstitial and a rewarded ad in a cycle: request, load, show, close, request again.
 * The first frame starts the provider and makes the ads; their events then come back through the
 * subscriptions to the Handle methods, which plan a retry for onFrame or replace a spent ad with a
 * new one. Replacing needs a fixed order: unsubscribe while the old ad and its tokens are still
 * held, then request. The caller's callback waits in one slot per ad kind, which is emptied before
 * the callback runs.
 */
#include "ads/AdmobAdsManager.hpp"

#include "platform/ads/AdsProvider.hpp"
#include "platform/ads/AdsService.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

bc::Ref<AdmobAdsManager> AdmobAdsManager::instance;

BC_COMPONENT(AdmobAdsManager) {
    t.field("userBannerAds", &AdmobAdsManager::userBannerAds)
        .field("idApp", &AdmobAdsManager::idApp)
        .field("idBanner", &AdmobAdsManager::idBanner)
        .field("idInterstitial", &AdmobAdsManager::idInterstitial)
        .field("idReward", &AdmobAdsManager::idReward);
}

namespace {
// Fills a callback slot when there is nothing to run, so an empty function passed by a caller is
// not stored.
void noAction() {}
}  // namespace

void AdmobAdsManager::onCreated() {
    // Kept from the moment it exists, so a scene change before its first frame does not lose it.
    world().dontDestroyOnLoad(&gameObject());
}

void AdmobAdsManager::onFirstFrame() {
    // Until this line has run, the TryShow methods find no manager and return false.
    instance = this;
    // The events the SDK raises reach the handlers below through the main loop.
    world().service<bc::AdsService>();
    bc::AdsProvider::shared().initialize(idApp);
    if (userBannerAds) RequestBannerAd();
    RequestInterstitialAd();
    RequestRewardAd();
}

void AdmobAdsManager::onFrame() {
    const double now = bc::Time::unscaledTime();
    if (m_interstitialRetryAt >= 0 && now >= m_interstitialRetryAt) {
        // Cleared before the load, so a failure reported during loadAd can set a new time that
        // stays. The same ad object is loaded again, which keeps its subscriptions in use.
        m_interstitialRetryAt = -1;
        if (adInterstitial) adInterstitial->loadAd(AdRequestBuild());
    }
    if (m_rewardRetryAt >= 0 && now >= m_rewardRetryAt) {
        m_rewardRetryAt = -1;
        if (adReward) adReward->loadAd(AdRequestBuild());
    }
}

bc::AdRequest AdmobAdsManager::AdRequestBuild() {
    return bc::AdRequest{};
}

// The banner has no subscriptions here, so a failed banner load plans no retry.
void AdmobAdsManager::RequestBannerAd() {
    adBanner = bc::AdsProvider::shared().makeBanner(idBanner, bc::AdSize::Banner, bc::AdPosition::Top);
    adBanner->loadAd(AdRequestBuild());
}

void AdmobAdsManager::RequestInterstitialAd() {
    adInterstitial = bc::AdsProvider::shared().makeInterstitial(idInterstitial);
    adInterstitial->loadAd(AdRequestBuild());
    subscribeInterstitial();
}

void AdmobAdsManager::RequestRewardAd() {
    adReward = bc::AdsProvider::shared().makeRewarded(idReward);
    adReward->loadAd(AdRequestBuild());
    subscribeReward();
}

void AdmobAdsManager::subscribeInterstitial() {
    // The handlers hold a Ref and test it before the call instead of keeping a bare this, so an
    // event that comes after the component has gone calls nothing. The token order must match
    // unsubscribeInterstitial.
    bc::Ref<AdmobAdsManager> self(this);
    auto& ad = *adInterstitial;
    m_interstitialTokens[0] = ad.OnAdLoaded.subscribe([self] {
        if (self) self->HandleOnAdLoaded();
    });
    m_interstitialTokens[1] = ad.OnAdFailedToLoad.subscribe([self](const std::string& m) {
        if (self) self->HandleOnAdFailedToLoad(m);
    });
    m_interstitialTokens[2] = ad.OnAdOpening.subscribe([self] {
        if (self) self->HandleOnAdOpened();
    });
    m_interstitialTokens[3] = ad.OnAdClosed.subscribe([self] {
        if (self) self->HandleOnAdClosed();
    });
}

void AdmobAdsManager::unsubscribeInterstitial() {
    // No ad exists yet when the component is destroyed before its first frame.
    if (!adInterstitial) return;
    auto& ad = *adInterstitial;
    ad.OnAdLoaded.unsubscribe(m_interstitialTokens[0]);
    ad.OnAdFailedToLoad.unsubscribe(m_interstitialTokens[1]);
    ad.OnAdOpening.unsubscribe(m_interstitialTokens[2]);
    ad.OnAdClosed.unsubscribe(m_interstitialTokens[3]);
}

void AdmobAdsManager::subscribeReward() {
    bc::Ref<AdmobAdsManager> self(this);
    auto& ad = *adReward;
    m_rewardTokens[0] = ad.OnAdLoaded.subscribe([self] {
        if (self) self->HandleRewardedAdLoaded();
    });
    m_rewardTokens[1] = ad.OnAdFailedToLoad.subscribe([self](const std::string& m) {
        if (self) self->HandleRewardedAdFailedToLoad(m);
    });
    m_rewardTokens[2] = ad.OnAdOpening.subscribe([self] {
        if (self) self->HandleRewardedAdOpening();
    });
    m_rewardTokens[3] = ad.OnAdFailedToShow.subscribe([self](const std::string& m) {
        if (self) self->HandleRewardedAdFailedToShow(m);
    });
    m_rewardTokens[4] = ad.OnUserEarnedReward.subscribe([self](const bc::AdReward& r) {
        if (self) self->HandleUserEarnedReward(r);
    });
    m_rewardTokens[5] = ad.OnAdClosed.subscribe([self] {
        if (self) self->HandleRewardedAdClosed();
    });
}

void AdmobAdsManager::unsubscribeReward() {
    if (!adReward) return;
    auto& ad = *adReward;
    ad.OnAdLoaded.unsubscribe(m_rewardTokens[0]);
    ad.OnAdFailedToLoad.unsubscribe(m_rewardTokens[1]);
    ad.OnAdOpening.unsubscribe(m_rewardTokens[2]);
    ad.OnAdFailedToShow.unsubscribe(m_rewardTokens[3]);
    ad.OnUserEarnedReward.unsubscribe(m_rewardTokens[4]);
    ad.OnAdClosed.unsubscribe(m_rewardTokens[5]);
}

void AdmobAdsManager::ShowInterstitialAd(std::function<void()> action) {
    // Stored before show, so the callback is in place for an event raised during it. A callback
    // still waiting is replaced.
    HandleInterstitial_Action = action ? std::move(action) : noAction;
    if (adInterstitial && adInterstitial->isLoaded()) adInterstitial->show();
}

void AdmobAdsManager::ShowRewardAd(std::function<void()> action) {
    HandleRewarded_Action = action ? std::move(action) : noAction;
    if (adReward && adReward->isLoaded()) adReward->show();
}

bool AdmobAdsManager::TryShowInterstitialAd(std::function<void()> action) {
    AdmobAdsManager* m = instance.get();
    // The ad is tested before the action is handed on, so a false return leaves a callback already
    // waiting as it was.
    if (!m || !m->adInterstitial || !m->adInterstitial->isLoaded()) return false;
    m->ShowInterstitialAd(std::move(action));
    return true;
}

bool AdmobAdsManager::TryShowRewardAd(std::function<void()> action) {
    AdmobAdsManager* m = instance.get();
    if (!m || !m->adReward || !m->adReward->isLoaded()) return false;
    m->ShowRewardAd(std::move(action));
    return true;
}

void AdmobAdsManager::HandleOnAdLoaded() {
    m_interstitialBackoff.reset();
    m_interstitialRetryAt = -1;
}

void AdmobAdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    // The same ad is asked again, later each time, in real time so a paused game still retries.
    float delay = m_interstitialBackoff.next();
    // With failures in a row the delays are 2, 4, 8, 16, 32, 60 and then 60 s: a first failure at
    // 100 s is retried at 102 s, and a second at 103 s is retried at 107 s.
    m_interstitialRetryAt = bc::Time::unscaledTime() + delay;
    bc::logInfo("Interstitial failed to load (" + message + "); retry in " + std::to_string(int(delay)) +
                " s");
}

void AdmobAdsManager::HandleOnAdOpened() {}

void AdmobAdsManager::HandleOnAdClosed() {
    unsubscribeInterstitial();
    // Asked for before the action runs, so the next ad is already on its way while the action does
    // its work.
    RequestInterstitialAd();
    // Taken out before the call, so an action that asks for the next ad keeps its own callback.
    std::function<void()> action = std::move(HandleInterstitial_Action);
    // A moved-from std::function has no specified content, so the slot is given a known one.
    HandleInterstitial_Action = noAction;
    if (action) action();
}

void AdmobAdsManager::HandleRewardedAdLoaded() {
    m_rewardBackoff.reset();
    m_rewardRetryAt = -1;
}

void AdmobAdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    float delay = m_rewardBackoff.next();
    m_rewardRetryAt = bc::Time::unscaledTime() + delay;
    bc::logInfo("Rewarded ad failed to load (" + message + "); retry in " + std::to_string(int(delay)) +
                " s");
}

void AdmobAdsManager::HandleRewardedAdOpening() {
    bc::logInfo("HandleRewardedAdOpening event received");
}

void AdmobAdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    bc::logInfo("HandleRewardedAdFailedToShow event received with message: " + message);
    // The ad is spent or broken either way; without a fresh one no reward could be offered again.
    unsubscribeReward();
    RequestRewardAd();
}

void AdmobAdsManager::HandleUserEarnedReward(const bc::AdReward&) {
    // One reward per request, even if the SDK reports it twice.
    std::function<void()> action = std::move(HandleRewarded_Action);
    HandleRewarded_Action = noAction;
    if (action) action();
}

// Closing does not run the reward callback; only the earned-reward event does, so an ad closed
// without that event gives nothing.
void AdmobAdsManager::HandleRewardedAdClosed() {
    bc::logInfo("HandleRewardedAdClosed event received");
    unsubscribeReward();
    RequestRewardAd();
}

void AdmobAdsManager::DestroyBannerAd() {
    if (adBanner) adBanner->destroy();
    adBanner.reset();
}

// Leaves adInterstitial set, unlike the banner: onDestroyed still needs it to unsubscribe after
// this call.
void AdmobAdsManager::DestroyInterstitialAd() {
    if (adInterstitial) adInterstitial->destroy();
}

void AdmobAdsManager::onDestroyed() {
    if (adBanner) DestroyBannerAd();
    DestroyInterstitialAd();
    unsubscribeInterstitial();
    unsubscribeReward();
    // Another manager may have taken over instance since; its entry is then left alone.
    if (instance.get() == this) instance.reset();
}
