#pragma once

#include <string>

#include "platform/core/Component.hpp"

// A label of an advertisement offer that says so for a moment when the player asks for an ad and
// none is ready (the ads manager then does nothing, and the page would otherwise sit there
// silently). Works on a world text label (menu) or a UI text label (end screen).
class NoAdNotice : public bc::Component {
  public:
    static constexpr const char* kText = "NO AD READY, TRY AGAIN SOON";
    std::string text = kText;  // a shorter one where the label has less room
    float seconds = 2;         // real time: the prompts may run with the game paused

    void Show();
    // Every notice label on screen shows the notice; false when none is on screen.
    static bool ShowOnScreen();

    void onFrame() override;
    void onDisabled() override;

  private:
    std::string* label();
    std::string m_own;  // the label's text while the notice covers it
    double m_until = -1;
};
