/*
 * Follows simulated ads from the load request to closing, together with the queue that brings
 * their events to the game's thread. Loads finish on a worker thread, but listeners hear of them
 * only during a world step. The tests therefore subscribe, ask for a load, let it finish and then
 * step. The provider is shared by the whole process, so the tests that set it put it back to null
 * at the end, or the next test would inherit it.
 */
#include "platform/ads/SimulatedAds.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads/AdEventQueue.hpp"
#include "platform/ads/AdsService.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiText.hpp"

namespace {

TEST(AdEventQueue, EventsPostedFromAnotherThreadRunOnlyWhenDrained) {
    bc::AdEventQueue q;
    std::atomic<int> ran{0};
    std::thread::id where;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i)
            q.post([&] {
                ++ran;
                where = std::this_thread::get_id();
            });
    });
    // Joined before the first check, so all 100 events are in the queue and a count of 0 means
    // they are waiting, not that they are still to be posted.
    t.join();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(q.drain(), 100u);
    EXPECT_EQ(ran, 100);
    // The events ran on the thread that drains, not on the one that posted them.
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(AdEventQueue, AnEventPostedWhileDrainingWaitsForTheNextDrain) {
    bc::AdEventQueue q;
    int second = 0;
    // The inner event is posted while drain() is running. If drain() went on until the queue was
    // empty, an event that posts itself again would never let the frame end.
    q.post([&] { q.post([&] { ++second; }); });
    q.drain();
    EXPECT_EQ(second, 0);
    q.drain();
    EXPECT_EQ(second, 1);
}

class SimulatedAdsTest : public ::testing::Test {
  protected:
    void SetUp() override { bc::setLogToStderr(false); }
    void TearDown() override { bc::setLogToStderr(true); }
    bc::World world;
    bc::SimulatedAds::Settings fast() {
        bc::SimulatedAds::Settings s;
        // No load delay, and an ad of 2 s, which is 120 of the frames that step() runs.
        s.loadSeconds = 0;
        s.adSeconds = 2;
        return s;
    }
    // Pending loads are finished before each frame, so their events are ready for it and the
    // result does not hang on the worker's timing.
    void step(bc::SimulatedAds& sim, int n = 1) {
        for (int i = 0; i < n; ++i) {
            sim.finishLoads();
            world.service<bc::AdsService>();
            world.step(1.f / 60.f);
        }
    }
};

TEST_F(SimulatedAdsTest, LoadsAfterItsDelayOnAWorkerThread) {
    auto s = fast();
    // Three frames' worth of delay, so the step that follows the request comes too early for the
    // load.
    s.loadSeconds = 0.05f;
    auto sim = std::make_shared<bc::SimulatedAds>(s);
    bc::AdsProvider::setShared(sim);
    auto ad = sim->makeInterstitial("unit");
    int loaded = 0;
    ad->OnAdLoaded.subscribe([&] { ++loaded; });
    ad->loadAd({});
    world.service<bc::AdsService>();
    world.step(1.f / 60.f);
    EXPECT_EQ(loaded, 0) << "not before its delay";
    sim->finishLoads();
    world.step(1.f / 60.f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
    bc::AdsProvider::setShared(nullptr);
}

TEST_F(SimulatedAdsTest, ToldToFailOrToDoubleItsCallbacks) {
    auto s = fast();
    s.failLoads = true;
    auto sim = std::make_shared<bc::SimulatedAds>(s);
    bc::AdsProvider::setShared(sim);
    auto ad = sim->makeRewarded("unit");
    std::vector<std::string> failures;
    ad->OnAdFailedToLoad.subscribe([&](const std::string& m) { failures.push_back(m); });
    ad->loadAd({});
    step(*sim);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(ad->isLoaded());

    // Settings changed on the running provider apply to the next load, and the same ad may ask
    // again after a failure.
    sim->settings().failLoads = false;
    sim->settings().doubleCallbacks = true;
    int loaded = 0;
    ad->OnAdLoaded.subscribe([&] { ++loaded; });
    ad->loadAd({});
    step(*sim);
    // One request reports twice here, so a listener that counts or starts something on loading has
    // to cope with a repeat.
    EXPECT_EQ(loaded, 2);
    bc::AdsProvider::setShared(nullptr);
}

TEST_F(SimulatedAdsTest, TheCountdownRunsInRealTimeAndRewardsOnlyAtItsEnd) {
    auto sim = std::make_shared<bc::SimulatedAds>(fast());
    bc::AdsProvider::setShared(sim);
    auto ad = sim->makeRewarded("unit");
    int opened = 0, rewarded = 0, closed = 0;
    ad->OnAdOpening.subscribe([&] { ++opened; });
    ad->OnUserEarnedReward.subscribe([&](const bc::AdReward&) { ++rewarded; });
    ad->OnAdClosed.subscribe([&] { ++closed; });
    ad->loadAd({});
    step(*sim);
    world.time().timeScale = 0;  // the game is paused behind the ad
    ad->show();
    // Already used up when show() returns, before any frame has run.
    EXPECT_FALSE(ad->isLoaded()) << "an ad shows once";
    auto* screen = world.findFirst<bc::SimulatedAdScreen>();
    ASSERT_NE(screen, nullptr);
    step(*sim, 60);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rewarded, 0);
    // 60 frames are 1 s of the 2 s, counted although the time scale is 0.
    EXPECT_NEAR(screen->remaining(), 1.f, 0.05f);
    // 122 frames in all, two more than the ad's 120, which leaves room for rounding and for
    // delivering the reward.
    step(*sim, 62);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 0) << "stays until closed";
    // The close button closes it.
    screen->closeButton()->getComponent<bc::UiButton>()->onClick.invoke();
    // The click only starts the closing; the event and the removal of the screen are looked for
    // after further frames.
    step(*sim, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    bc::AdsProvider::setShared(nullptr);
}

TEST_F(SimulatedAdsTest, ShowingARewardedAdThatIsNotLoadedReportsAFailureToShow) {
    auto sim = std::make_shared<bc::SimulatedAds>(fast());
    auto ad = sim->makeRewarded("unit");
    std::string message;
    ad->OnAdFailedToShow.subscribe([&](const std::string& m) { message = m; });
    // The failure arrives through the event, so show() itself has to return normally and open no
    // screen.
    ad->show();
    world.service<bc::AdsService>();
    bc::AdsProvider::setShared(sim);
    step(*sim);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(world.findFirst<bc::SimulatedAdScreen>(), nullptr);
    bc::AdsProvider::setShared(nullptr);
}

TEST_F(SimulatedAdsTest, AnAdDroppedBeforeItsLoadFinishedHearsNothing) {
    auto sim = std::make_shared<bc::SimulatedAds>(fast());
    bc::AdsProvider::setShared(sim);
    int loaded = 0;
    {
        auto ad = sim->makeInterstitial("unit");
        ad->OnAdLoaded.subscribe([&] { ++loaded; });
        ad->loadAd({});
    }
    // The ad is gone while its load is still under way. The finished load must find that out and
    // not call a listener of a destroyed ad.
    step(*sim, 2);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(world.faultCount(), 0u);
    bc::AdsProvider::setShared(nullptr);
}

}  // namespace
