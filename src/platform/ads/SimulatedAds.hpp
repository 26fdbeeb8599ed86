#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdsProvider.hpp"

namespace bc {

class AdWorkerThread;

// The ads SDK of desktop builds and tests: ads load after a short delay on a worker thread, and
// showing one opens a full-screen placeholder (SimulatedAdScreen) with a countdown and a close
// button; a rewarded ad grants its reward only when the countdown ran out. It can be told to fail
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
    };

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
    // Blocks until every load started so far has posted its outcome to events().
    void finishLoads();

    struct Shared;

  private:
    std::shared_ptr<Shared> m_shared;
};

}  // namespace bc
