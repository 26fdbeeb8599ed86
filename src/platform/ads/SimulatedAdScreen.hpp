#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "platform/core/Component.hpp"

namespace bc {

class UiText;
class UiRect;

// The simulated ad on screen: a full-screen panel over everything, a countdown of unscaled time
// (the game's frames, or real time when realTime is set), so it runs while the game is paused or
// slowed down, and a close button. onWatched fires once when the
// countdown runs out, onClosed once when the ad is closed (early or not); the object then goes.
class SimulatedAdScreen : public Component {
  public:
    std::string title = "AD";
    std::string countdownLabel = "Reward in";
    std::string watchedLabel = "Reward earned";
    float seconds = 5;
    bool realTime = false;
    std::function<void()> onWatched;
    std::function<void()> onClosed;

    // Opens one in the current world, persistent across scene loads.
    static SimulatedAdScreen* open(const std::string& title, float seconds, std::function<void()> onWatched,
                                   std::function<void()> onClosed);

    float remaining() const { return m_remaining; }
    bool watched() const { return m_watched; }
    // The close button's action.
    void close();
    // The close button's object, for tests that click it.
    GameObject* closeButton() const { return m_close; }

    void onCreated() override;
    void onFrame() override;

  private:
    void fitToScreen();
    void refreshLabels();
    float m_remaining = 0;
    std::chrono::steady_clock::time_point m_lastFrame{};
    bool m_watched = false;
    bool m_closed = false;
    GameObject* m_close = nullptr;
    UiText* m_countdown = nullptr;
    UiRect* m_bar = nullptr;
};

}  // namespace bc
