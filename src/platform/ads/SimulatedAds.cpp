/*
 * Stands in for an ad network: it makes banner, interstitial and rewarded ads whose loads end
 * after a set delay and whose events reach the game through the provider's event queue. The
 * provider and its ads share one state block with the settings, the queue, the load counters and
 * the waiting loads. A load waits in a list until advanceGameClock reaches its due time or, in
 * real time, on the worker thread; either way its job only posts the outcome, and the ad changes
 * when the queue runs that event. Full-screen ads must be loaded before each show, while a banner
 * puts up its strip as soon as its load succeeds.
 */
#include "platform/ads/SimulatedAds.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/ads/AdWorkerThread.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/ads/SimulatedBannerStrip.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

namespace bc {

namespace {
bool g_realTimeByDefault = false;
}  // namespace

// Held by shared_ptr from the provider and from each ad, so an ad that outlives the provider still
// has valid settings and a queue to post to.
struct SimulatedAds::Shared {
    explicit Shared(const Settings& s) : settings(s) {}
    Settings settings;
    std::shared_ptr<AdEventQueue> queue;
    AdWorkerThread worker;
    std::string appId;
    int interstitialLoads = 0, rewardedLoads = 0, bannerLoads = 0;
    // Loads waiting on the game's clock, in the order they were started.
    struct Timed {
        double due;
        std::function<void()> run;
    };
    std::vector<Timed> timed;
    // The last value given to advanceGameClock; due times in the list are on this scale.
    double gameClock = 0;

    // Runs the loads due by the game's clock (all of them with everything set).
    void runDue(bool everything) {
        // Due jobs are moved out of the list before the first one runs, so a job that started
        // another load would not disturb the walk. The stable partition keeps start order, not due
        // order: if one clock step passes both a load due at 8 and a later-started one due at 1.5,
        // the one due at 8 still runs first.
        std::vector<std::function<void()>> due;
        auto keep = std::stable_partition(timed.begin(), timed.end(),
                                          [&](const Timed& t) { return !everything && t.due > gameClock; });
        for (auto it = keep; it != timed.end(); ++it) due.push_back(std::move(it->run));
        timed.erase(keep, timed.end());
        for (auto& job : due) job();
    }

    float loadDelay() const { return settings.slowLoads ? settings.slowLoadSeconds : settings.loadSeconds; }
    // Posts an event to the main loop (twice when told to double callbacks). The event holds the
    // ad weakly: an ad that is gone by then hears nothing.
    template <class Ad, class F>
    void post(const std::weak_ptr<Ad>& ad, F raise) {
        int times = settings.doubleCallbacks ? 2 : 1;
        for (int i = 0; i < times; ++i)
            queue->post([ad, raise] {
                // The lock is tried when the event runs, not when it is posted, and keeps the ad
                // alive until its handlers return.
                if (auto a = ad.lock()) raise(*a);
            });
    }
    // A load finishes on the worker thread, which only posts its outcome.
    template <class Ad, class F>
    void loadLater(const std::weak_ptr<Ad>& ad, F outcome) {
        // The job takes its own copies of the queue and the settings it needs, so the worker
        // thread never reads Shared, and changing the settings later does not alter a load already
        // under way.
        auto q = queue;
        bool fail = settings.failLoads;
        int times = settings.doubleCallbacks ? 2 : 1;
        auto job = [q, ad, outcome, fail, times] {
            for (int i = 0; i < times; ++i)
                q->post([ad, outcome, fail] {
                    if (auto a = ad.lock()) outcome(*a, fail);
                });
        };
        // On the game's clock, a load started at 10 with the default 0.5 second delay is due at
        // 10.5 and runs at the first clock step that reaches it.
        if (settings.realTime)
            worker.schedule(loadDelay(), job);
        else
            timed.push_back({gameClock + loadDelay(), job});
    }
};

namespace {

const char* kNoFill = "No fill (simulated network failure)";

// What the interstitial and the rewarded ad share: a load that ends on the main loop, loaded or
// failed with "no fill", and the flags it leaves.
template <class Self>
class SimFullScreenAd : public std::enable_shared_from_this<Self> {
  protected:
    explicit SimFullScreenAd(std::shared_ptr<SimulatedAds::Shared> s) : m_s(std::move(s)) {}

    // Counts each request on a live ad, whether the load then succeeds or fails; loads refers to
    // the counter for this kind of ad in Shared.
    void startLoad(int& loads) {
        if (m_destroyed) return;
        ++loads;
        m_s->loadLater(this->weak_from_this(), [](Self& ad, bool fail) {
            // The game may still hold an ad it destroyed during the load, so the weak pointer
            // alone would not silence it.
            if (ad.m_destroyed) return;
            // A failed load leaves m_loaded as it was, so an ad loaded earlier can still be shown.
            if (fail) {
                ad.OnAdFailedToLoad.raise(kNoFill);
                return;
            }
            // Set before the event, so that a handler can call show() at once.
            ad.m_loaded = true;
            ad.OnAdLoaded.raise();
        });
    }

    std::shared_ptr<SimulatedAds::Shared> m_s;
    bool m_loaded = false;
    bool m_destroyed = false;
};

class SimInterstitial : public InterstitialAd, public SimFullScreenAd<SimInterstitial> {
  public:
    explicit SimInterstitial(std::shared_ptr<SimulatedAds::Shared> s) : SimFullScreenAd(std::move(s)) {}

    void loadAd(const AdRequest&) override { startLoad(m_s->interstitialLoads); }
    bool isLoaded() const override { return m_loaded && !m_destroyed; }
    void show() override {
        if (!isLoaded()) return;
        // One load pays for one show; the next needs a new loadAd.
        m_loaded = false;
        auto self = weak_from_this();
        auto s = m_s;
        s->post(self, [](SimInterstitial& ad) { ad.OnAdOpening.raise(); });
        SimulatedAdScreen* screen = SimulatedAdScreen::open(
            "AD", m_s->settings.adSeconds, [] {},
            [s, self] { s->post(self, [](SimInterstitial& ad) { ad.OnAdClosed.raise(); }); });
        if (screen) {
            screen->realTime = m_s->settings.realTime;
            screen->countdownLabel = "Ad ends in";
            screen->watchedLabel = "Ad over";
        }
    }
    // Blocks further loads and shows, but does not close a screen that is already open.
    void destroy() override { m_destroyed = true; }
};

class SimRewarded : public RewardedAd, public SimFullScreenAd<SimRewarded> {
  public:
    explicit SimRewarded(std::shared_ptr<SimulatedAds::Shared> s) : SimFullScreenAd(std::move(s)) {}

    void loadAd(const AdRequest&) override { startLoad(m_s->rewardedLoads); }
    bool isLoaded() const override { return m_loaded && !m_destroyed; }
    void show() override {
        auto self = weak_from_this();
        auto s = m_s;
        if (!isLoaded()) {
            // Posted, not raised here, so the caller's handler does not run inside its own call to
            // show().
            s->post(self, [](SimRewarded& ad) { ad.OnAdFailedToShow.raise("The ad is not loaded"); });
            return;
        }
        m_loaded = false;
        s->post(self, [](SimRewarded& ad) { ad.OnAdOpening.raise(); });
        SimulatedAdScreen* screen = SimulatedAdScreen::open(
            "AD", m_s->settings.adSeconds,
            [s, self] {
                // Posted only from the screen's onWatched, so an ad closed before the countdown
                // ends gives OnAdClosed without a reward.
                s->post(self, [](SimRewarded& ad) { ad.OnUserEarnedReward.raise(AdReward{"Reward", 1}); });
            },
            [s, self] { s->post(self, [](SimRewarded& ad) { ad.OnAdClosed.raise(); }); });
        if (screen)
            screen->realTime = m_s->settings.realTime;
        else
            s->post(self, [](SimRewarded& ad) { ad.OnAdFailedToShow.raise("No screen to show on"); });
    }
    void destroy() override { m_destroyed = true; }
};

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
  public:
    SimBanner(std::shared_ptr<SimulatedAds::Shared> s, AdPosition p) : m_s(std::move(s)), m_position(p) {}
    // Dropping the last reference takes the strip off the screen even if the game never called
    // destroy().
    ~SimBanner() override { destroy(); }

    void loadAd(const AdRequest&) override {
        if (m_destroyed) return;
        ++m_s->bannerLoads;
        m_s->loadLater(weak_from_this(), [](SimBanner& ad, bool fail) {
            if (ad.m_destroyed) return;
            if (fail) {
                ad.OnAdFailedToLoad.raise(kNoFill);
                return;
            }
            // A repeated load, or a doubled callback, reuses the strip instead of stacking a
            // second one.
            if (!ad.m_strip) ad.m_strip = SimulatedBannerStrip::open(ad.m_position == AdPosition::Top);
            ad.OnAdLoaded.raise();
        });
    }
    bool isShowing() const override { return bool(m_strip); }
    void destroy() override {
        m_destroyed = true;
        if (GameObject* strip = m_strip.get()) strip->world()->destroy(strip);
        m_strip.reset();
    }

  private:
    std::shared_ptr<SimulatedAds::Shared> m_s;
    AdPosition m_position;
    bool m_destroyed = false;
    Ref<GameObject> m_strip;
};

}  // namespace

SimulatedAds::SimulatedAds() : SimulatedAds(settingsFromEnvironment()) {}

SimulatedAds::SimulatedAds(const Settings& settings) : m_shared(std::make_shared<Shared>(settings)) {
    // The queue is the one inherited from the provider base, and must be set before an ad can
    // post.
    m_shared->queue = m_events;
}

SimulatedAds::~SimulatedAds() = default;

// Affects only settings read from the environment afterwards; existing providers keep theirs.
void SimulatedAds::useRealTimeByDefault(bool realTime) {
    g_realTimeByDefault = realTime;
}

SimulatedAds::Settings SimulatedAds::settingsFromEnvironment() {
    Settings s;
    s.realTime = g_realTimeByDefault;
    const char* env = std::getenv("BLASTCAVE_SIM_ADS");
    if (!env) return s;
    std::stringstream in(env);
    std::string word;
    // Words must match exactly, spaces included: "slow,,double" sets two flags and skips the empty
    // word, while the second word of "slow, fail" is " fail", which is logged as unknown and
    // ignored.
    while (std::getline(in, word, ',')) {
        if (word == "fail")
            s.failLoads = true;
        else if (word == "slow")
            s.slowLoads = true;
        else if (word == "double")
            s.doubleCallbacks = true;
        else if (!word.empty())
            logWarn("BLASTCAVE_SIM_ADS: unknown word \"" + word + "\" (fail, slow, double)");
    }
    return s;
}

SimulatedAds::Settings& SimulatedAds::settings() {
    return m_shared->settings;
}

void SimulatedAds::initialize(const std::string& appId) {
    m_shared->appId = appId;
    logInfo("Simulated ads ready for app \"" + appId + "\"");
}

std::shared_ptr<BannerView> SimulatedAds::makeBanner(const std::string&, AdSize, AdPosition position) {
    return std::make_shared<SimBanner>(m_shared, position);
}

std::shared_ptr<InterstitialAd> SimulatedAds::makeInterstitial(const std::string&) {
    return std::make_shared<SimInterstitial>(m_shared);
}

std::shared_ptr<RewardedAd> SimulatedAds::makeRewarded(const std::string&) {
    return std::make_shared<SimRewarded>(m_shared);
}

const std::string& SimulatedAds::appId() const {
    return m_shared->appId;
}
int SimulatedAds::interstitialLoads() const {
    return m_shared->interstitialLoads;
}
int SimulatedAds::rewardedLoads() const {
    return m_shared->rewardedLoads;
}
int SimulatedAds::bannerLoads() const {
    return m_shared->bannerLoads;
}
// Serves both kinds of waiting load, since realTime may have changed between loads. The game's
// clock does not move, and handlers still wait for the queue to be run.
void SimulatedAds::finishLoads() {
    m_shared->runDue(true);
    m_shared->worker.waitIdle();
}

// For example, a load due at 10.5 when the clock stood at 10.2 moves to 0.3 if the clock restarts
// at 0, so it still has 0.3 seconds to wait.
void SimulatedAds::advanceGameClock(double unscaledSeconds) {
    // A clock that went back belongs to a new world: waiting loads keep what they had left.
    if (unscaledSeconds < m_shared->gameClock)
        for (auto& t : m_shared->timed) t.due += unscaledSeconds - m_shared->gameClock;
    // Stored after the shift above, which needs the old value, and before runDue, which compares
    // against the new one.
    m_shared->gameClock = unscaledSeconds;
    m_shared->runDue(false);
}

}  // namespace bc
