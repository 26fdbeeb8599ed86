#pragma once

#include <functional>

// How the menus ask for advertisements. A build or a run without an ads manager has no ad ready:
// nothing is shown and the action is never called.
class MenuAds {
  public:
    // The action runs when the player has earned the reward.
    static void ShowRewardAd(std::function<void()> action);
    // The action runs when the advertisement has closed.
    static void ShowInterstitialAd(std::function<void()> action);
};
