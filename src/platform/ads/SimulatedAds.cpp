/*
 * Imitates an ads SDK with a worker thread for loads and UI objects for the ads themselves. A load
 * is scheduled on the worker, which posts its outcome to the provider's queue; draining that queue
 * updates the ad and raises its events. Showing an ad opens a screen whose callbacks post further
 * events the same way. Settings, counters, queue and worker live in one Shared object that the
 * provider and its ads own together, so an ad keeps working after its provider is gone.
 */
#include "platform/ads/SimulatedAds.hpp"

#include <atomic>
#include <cstdlib>
#include <sstream>

#include "platform/ads/AdWorkerThread.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/ads/SimulatedBannerStrip.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace bc {

struct SimulatedAds::Shared {
    explicit Shared(const Settings& s) : settings(s) {}
    Settings settings;
    // The provider's own m_events, set in the SimulatedAds constructor, so draining events() runs
    // what is posted here.
    std::shared_ptr<AdEventQueue> queue;
    AdWorkerThread worker;
    std::string appId;
    // Counted when a load starts, so failed loads are included.
    int interstitialLoads = 0, rewardedLoads = 0, bannerLoads = 0;

    float loadDelay() const { return settings.slowLoads ? settings.slowLoadSeconds : settings.loadSeconds; }
    // Posts an event to the main loop (twice when told to double callbacks). The event holds the
    // ad weakly: an ad that is gone by then hears nothing.
    template <class Ad, class F>
    void post(const std::weak_ptr<Ad>& ad, F raise) {
        int times = settings.doubleCallbacks ? 2 : 1;
        for (int i = 0; i < times; ++i)
            queue->post([ad, raise] {
                if (auto a = ad.lock()) raise(*a);
            });
    }
    // A load finishes on the worker thread, which only posts its outcome.
    template <class Ad, class F>
    void loadLater(const std::weak_ptr<Ad>& ad, F outcome) {
        // The job takes the queue and not Shared: if it were Shared's last owner, the worker would
        // be joined from its own thread. The settings are copied here too, so the worker never
        // reads them while the main thread changes them.
        auto q = queue;
        bool fail = settings.failLoads;
        int times = settings.doubleCallbacks ? 2 : 1;
        worker.schedule(loadDelay(), [q, ad, outcome, fail, times] {
            // Each repeat is an event of its own, so with doubled callbacks the whole outcome runs
            // twice.
            for (int i = 0; i < times; ++i)
                q->post([ad, outcome, fail] {
                    if (auto a = ad.lock()) outcome(*a, fail);
                });
        });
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

    // Takes the counter of the ad's kind by reference. The ad must be owned by a shared_ptr, as
    // the make functions ensure, or the weak pointer would be empty and the outcome would reach
    // nobody.
    void startLoad(int& loads) {
        if (m_destroyed) return;
        ++loads;
        m_s->loadLater(this->weak_from_this(), [](Self& ad, bool fail) {
            // destroy() only sets a flag, so the object can still be alive when a load begun
            // earlier ends.
            if (ad.m_destroyed) return;
            if (fail) {
                ad.OnAdFailedToLoad.raise(kNoFill);
                return;
            }
            // Set before the event, so a handler can call show() straight away.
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
        // Uses the load up, so a second show() does nothing.
        m_loaded = false;
        // The screen's callbacks hold the ad weakly and Shared strongly: an open screen doesn't
        // keep the ad alive, yet can always post.
        auto self = weak_from_this();
        auto s = m_s;
        s->post(self, [](SimInterstitial& ad) { ad.OnAdOpening.raise(); });
        SimulatedAdScreen* screen = SimulatedAdScreen::open(
            "AD", m_s->settings.adSeconds, [] {},
            [s, self] { s->post(self, [](SimInterstitial& ad) { ad.OnAdClosed.raise(); }); });
        if (screen) {
            // Replaces the reward wording, since this ad grants none; the screen's next refresh
            // shows it.
            screen->countdownLabel = "Ad ends in";
            screen->watchedLabel = "Ad over";
        }
    }
    // Only marks the ad: a screen already open stays up until it is closed.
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
            // Even this failure goes through the queue, so the handler runs at a later drain and
            // not inside show().
            s->post(self, [](SimRewarded& ad) { ad.OnAdFailedToShow.raise("The ad is not loaded"); });
            return;
        }
        m_loaded = false;
        s->post(self, [](SimRewarded& ad) { ad.OnAdOpening.raise(); });
        SimulatedAdScreen* screen = SimulatedAdScreen::open(
            "AD", m_s->settings.adSeconds,
            [s, self] {
                // Posted when the countdown ends, while the ad is still open, so the reward comes
                // before OnAdClosed. An ad closed early posts only the closing.
                s->post(self, [](SimRewarded& ad) { ad.OnUserEarnedReward.raise(AdReward{"Reward", 1}); });
            },
            [s, self] { s->post(self, [](SimRewarded& ad) { ad.OnAdClosed.raise(); }); });
        if (!screen)
            s->post(self, [](SimRewarded& ad) { ad.OnAdFailedToShow.raise("No screen to show on"); });
    }
    void destroy() override { m_destroyed = true; }
};

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
  public:
    SimBanner(std::shared_ptr<SimulatedAds::Shared> s, AdPosition p) : m_s(std::move(s)), m_position(p) {}
    // Dropping the last pointer to a banner also takes its strip off the screen.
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
            // A second load or a doubled outcome keeps the strip already open instead of stacking
            // another.
            if (!ad.m_strip) ad.m_strip = SimulatedBannerStrip::open(ad.m_position == AdPosition::Top);
            ad.OnAdLoaded.raise();
        });
    }
    bool isShowing() const override { return bool(m_strip); }
    void destroy() override {
        // Set first, so a load still under way opens no strip when it ends. Calling destroy()
        // again, as the destructor does, finds no strip and changes nothing.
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
    // The base class has already made m_events by the time this body runs.
    m_shared->queue = m_events;
}

SimulatedAds::~SimulatedAds() = default;

SimulatedAds::Settings SimulatedAds::settingsFromEnvironment() {
    Settings s;
    const char* env = std::getenv("BLASTCAVE_SIM_ADS");
    if (!env) return s;
    std::stringstream in(env);
    std::string word;
    // "slow,double" sets both flags and leaves failLoads off. Empty words, as in "fail,,slow", are
    // passed over, but spaces are not trimmed, so " slow" is reported as unknown.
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

// Hands out the Shared copy itself, so a change also reaches ads already made.
SimulatedAds::Settings& SimulatedAds::settings() {
    return m_shared->settings;
}

void SimulatedAds::initialize(const std::string& appId) {
    m_shared->appId = appId;
    logInfo("Simulated ads ready for app \"" + appId + "\"");
}

std::shared_ptr<BannerView> SimulatedAds::makeBanner(const std::string&, AdSize, AdPosition position) {
    // The unit id and size play no part; just the position is kept.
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
void SimulatedAds::finishLoads() {
    // The outcomes are then only queued: drain events() before expecting an ad to be loaded.
    m_shared->worker.waitIdle();
}

}  // namespace bc
