#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiButton.hpp"

// The back button of a phone (Escape on desktop) during a run: the run stops and a small page offers
// RESUME and MENU. Back again resumes. A run the player left (another app, a call, the window out of
// focus) is found paused on return, rather than going on under the player's thumbs. Stopping is the game's own time scale at 0, as the skill
// prompt does, with the touch controls hidden; the end screen and its prompts keep their own pages.
class PauseMenu : public bc::Component {
  public:
    bc::Ref<bc::GameObject> PausePage;
    bc::Ref<bc::UiButton> Resume_Button;
    bc::Ref<bc::UiButton> Menu_Button;

    bool paused() const { return m_paused; }
    void Pause();
    void Resume();
    // Leaves the run for the menu, as the end screen's MENU does (no payout: the run was not ended).
    void Menu();

    void onFirstFrame() override;
    void onFrame() override;

    // The back button or Escape went down this frame.
    static bool backPressed();

  private:
    // A run that is ending, stopped for bombs, or showing a prompt has its own page up.
    bool runCanPause() const;

    bool m_paused = false;
    bool m_leaving = false;
    int m_timesLeftFront = 0;
    float m_timeScale = 1;
};
