/*
 * Drives the ads manager against a simulated provider and checks when ads load, when callbacks run
 * and how failed loads are retried. A test makes the manager, steps the world so that its first
 * frame requests the ads, and then lets the loads finish; their events take effect when a later
 * frame runs. ready() covers that whole start, and frames() finishes pending loads before each
 * step. With one-second ads and steps of 1/60 s, 70 frames outlast an ad while 30 stop about
 * half-way.
 */
#include <thread>

#include "ads/AdsFixture.hpp"

namespace {

using AdmobAds = AdsFixture;

TEST_F(AdmobAds, FirstFrameLoadsOneInterstitialAndOneRewardedAd) {
    makeManager();
    world->step(1.f / 60.f);
    EXPECT_EQ(AdmobAdsManager::instance.get(), ads);
    EXPECT_EQ(sim->appId(), "test-app");
    EXPECT_EQ(sim->interstitialLoads(), 1);
    EXPECT_EQ(sim->rewardedLoads(), 1);
    // The loads have finished on the worker, but nothing is loaded until the main loop runs their events.
    sim->finishLoads();
    EXPECT_FALSE(ads->adInterstitial->isLoaded());
    world->step(1.f / 60.f);
    EXPECT_TRUE(ads->adInterstitial->isLoaded());
    EXPECT_TRUE(ads->adReward->isLoaded());
}

TEST_F(AdmobAds, HandlersRunOnTheMainThread) {
    ready();
    // A default id matches no running thread, so the comparison also fails if the reward never
    // arrives.
    std::thread::id rewardThread;
    ads->ShowRewardAd([&] { rewardThread = std::this_thread::get_id(); });
    frames(70);
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
}

TEST_F(AdmobAds, RewardBeforeAnAdHasLoadedDoesNothing) {
    makeManager();
    world->step(1.f / 60.f);  // requested, not loaded yet
    int rewards = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    // The load finishes during these frames, so a request that had been remembered would open its
    // ad here.
    frames(120);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdmobAds, WatchedToTheEndGrantsOneRewardThenLoadsAFreshAd) {
    ready();
    int rewards = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    ASSERT_NE(screen(), nullptr);
    frames(30);
    EXPECT_EQ(rewards, 0) << "half-way through";
    // 30 + 40 = 70 frames pass the 60 that the ad lasts; the reward comes while the screen is
    // still open, before close().
    frames(40);
    EXPECT_EQ(rewards, 1);
    // Kept for the pointer comparison alone and not dereferenced, since the close replaces the ad.
    auto* watched = ads->adReward.get();
    screen()->close();
    frames(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_NE(ads->adReward.get(), watched) << "a new ad after every close";
    EXPECT_EQ(sim->rewardedLoads(), 2);
    EXPECT_TRUE(ads->adReward->isLoaded());
}

TEST_F(AdmobAds, ClosedEarlyGrantsNothing) {
    ready();
    int rewards = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    frames(20);
    screen()->close();
    frames(120);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(screen(), nullptr);
    // The next ad's reward is not the old callback's either.
    int next = 0;
    // This can show at once because the 120 frames above also loaded the replacement ad.
    ads->ShowRewardAd([&] { ++next; });
    frames(70);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(next, 1);
}

TEST_F(AdmobAds, DoubledCallbacksGrantOnce) {
    sim->settings().doubleCallbacks = true;
    ready();
    int rewards = 0, closes = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    frames(70);
    screen()->close();
    frames(3);
    EXPECT_EQ(rewards, 1);
    ads->ShowInterstitialAd([&] { ++closes; });
    frames(5);
    screen()->close();
    frames(3);
    EXPECT_EQ(closes, 1);
    // One load from the start plus one after the close; handling the doubled close twice would
    // make it 3.
    EXPECT_EQ(sim->interstitialLoads(), 2) << "one fresh interstitial, not two";
}

TEST_F(AdmobAds, InterstitialCallsBackOnCloseOnceAndTheNextIsAlreadyLoading) {
    ready();
    int first = 0, second = 0;
    ads->ShowInterstitialAd([&] { ++first; });
    frames(10);
    EXPECT_EQ(first, 0);
    screen()->close();
    world->step(1.f / 60.f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(sim->interstitialLoads(), 2);
    // The second interstitial has to be loaded before it can be shown.
    settle();
    ads->ShowInterstitialAd([&] { ++second; });
    frames(2);
    screen()->close();
    frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdmobAds, AMissingManagerOrNoAdReadyNeverCallsTheCallback) {
    int called = 0;
    // The fixture makes no manager by itself, so these two calls find no instance.
    EXPECT_FALSE(AdmobAdsManager::TryShowRewardAd([&] { ++called; }));
    EXPECT_FALSE(AdmobAdsManager::TryShowInterstitialAd([&] { ++called; }));
    // Set before ready(), so that the very first requests already fail.
    sim->settings().failLoads = true;
    ready();
    EXPECT_FALSE(AdmobAdsManager::TryShowRewardAd([&] { ++called; }));
    EXPECT_FALSE(AdmobAdsManager::TryShowInterstitialAd([&] { ++called; }));
    // 200 frames are about 3.3 s, long enough for the first retry at 2 s; refused callbacks must
    // not come back with it.
    frames(200);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(screen(), nullptr);
}

// Gaps in unscaled seconds between one load request of an ad kind and the next.
std::vector<double> retryGaps(bc::World& world, bc::SimulatedAds& sim, int wanted) {
    std::vector<double> gaps;
    int seen = sim.interstitialLoads();
    // The first gap counts from this call, not from an earlier request.
    double last = world.time().unscaledTime;
    // The cap is 400 s of frames, well above the 182 s that the seven expected gaps add up to.
    // Hitting it returns a shorter list, which the callers' size checks catch.
    for (int i = 0; i < 60 * 400 && int(gaps.size()) < wanted; ++i) {
        // Finishing the load first lets the very next step deliver its failure, so the gaps
        // measure the manager's wait and not the provider's delay.
        sim.finishLoads();
        world.step(1.f / 60.f);
        if (sim.interstitialLoads() != seen) {
            seen = sim.interstitialLoads();
            gaps.push_back(world.time().unscaledTime - last);
            last = world.time().unscaledTime;
        }
    }
    return gaps;
}

TEST_F(AdmobAds, AFailingProviderBacksOffFromTwoToSixtySecondsInRealTime) {
    sim->settings().failLoads = true;
    makeManager();
    world->step(1.f / 60.f);
    // Paused game: the retries still follow real time.
    world->time().timeScale = 0;
    std::vector<double> gaps = retryGaps(*world, *sim, 7);
    std::vector<double> expected{2, 4, 8, 16, 32, 60, 60};
    ASSERT_EQ(gaps.size(), expected.size());
    // The tolerance is two and a half frames, since a retry can only happen on a frame boundary.
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 2.5 / 60.0) << "retry " << i;
    EXPECT_EQ(sim->rewardedLoads(), sim->interstitialLoads()) << "the rewarded ad backs off the same way";

    // A load that succeeds starts the back-off over.
    sim->settings().failLoads = false;
    // 61 s is longer than the longest wait of 60 s, so the pending retry is sure to fall inside it
    // and succeed.
    frames(60 * 61);
    ASSERT_TRUE(ads->adInterstitial->isLoaded());
    sim->settings().failLoads = true;
    // Using up the loaded ad makes the manager request another, which now fails.
    ads->ShowInterstitialAd({});
    screen()->close();
    gaps = retryGaps(*world, *sim, 2);
    ASSERT_EQ(gaps.size(), 2u);
    // gaps[0] runs just to the request that follows the close. gaps[1] is the first wait after a
    // failure, 2 s again and not 60.
    EXPECT_NEAR(gaps[1], 2, 2.5 / 60.0);
}

TEST_F(AdmobAds, BannerOnlyWhenAskedForAndGoneWithTheManager) {
    ready(false);
    EXPECT_EQ(sim->bannerLoads(), 0);
    EXPECT_EQ(ads->adBanner, nullptr);
    world->destroy(&ads->gameObject());
    // Lets the destruction take effect before a second manager is made in the same world.
    world->step(1.f / 60.f);

    ready(true);
    EXPECT_EQ(sim->bannerLoads(), 1);
    ASSERT_NE(ads->adBanner, nullptr);
    EXPECT_TRUE(ads->adBanner->isShowing());
    EXPECT_NE(world->find("SimulatedBanner"), nullptr);
    world->destroy(&ads->gameObject());
    world->step(1.f / 60.f);
    world->step(1.f / 60.f);
    EXPECT_EQ(world->find("SimulatedBanner"), nullptr);
    EXPECT_EQ(AdmobAdsManager::instance.get(), nullptr);
}

TEST_F(AdmobAds, AStaleEventAfterTheManagerWentFindsNoHandler) {
    ready();
    int rewards = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    // The manager goes while its ad shows: the ad's later events reach nobody.
    world->destroy(&ads->gameObject());
    frames(80);
    // The screen may or may not have outlived the manager, so it is closed only if found.
    if (auto* s = screen()) s->close();
    frames(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(world->faultCount(), 0u);
}

}  // namespace
