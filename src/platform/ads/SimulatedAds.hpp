#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdsProvider.hpp"

namespace bc {

class AdWorkerThread;

// The ads SDK of desktop builds and tests: ads load after a short delay, and showing one opens a
// full-screen placeholder (SimulatedAdScreen) with a countdown and a close button; a rewarded ad
// grants its reward only when the countdown ran out. Loads and countdowns keep the game's clock
// (its unscaled frames), so a headless run is the same whatever the machine's speed; in a window
// they keep real time, as a person watches, with the loads on a worker thread. It can be told to fail
// every load, load slowly, or report every event twice. The environment variable
// BLASTCAVE_SIM_ADS ("fail", "slow", "double", comma separated) sets those for a desktop run.
class SimulatedAds : public AdsProvider {
  public:
    struct Settings {
        float loadSeconds = 0.5f;
        float slowLoadSeconds = 8.f;
        float adSeconds = 5.f;  // the placeholder's countdown
        bool failLoads = false;
        bool slowLoads = false;
        bool doubleCallbacks = false;
        // Real time (a window) instead of the game's clock.
        bool realTime = false;
    };

    // Whether providers made from the environment keep real time; the app sets it for a window.
    static void useRealTimeByDefault(bool realTime);

    SimulatedAds();
    explicit SimulatedAds(const Settings& settings);
    ~SimulatedAds() override;

    static Settings settingsFromEnvironment();

    // Read when a load or a show starts; change them between calls from the main thread.
    Settings& settings();

    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> makeRewarded(const std::string& unitId) override;

    const std::string& appId() const;
    // Load requests of each kind so far.
    int interstitialLoads() const;
    int rewardedLoads() const;
    int bannerLoads() const;
    // Every load started so far posts its outcome to events() now (on the game's clock), or once
    // the worker thread has run it (real time, which this waits for).
    void finishLoads();
    void advanceGameClock(double unscaledSeconds) override;

    struct Shared;

  private:
    std::shared_ptr<Shared> m_shared;
};

}  // namespace bc
