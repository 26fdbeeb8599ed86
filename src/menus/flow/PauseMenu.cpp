/*
 * Watches the back key and the count of times the application left the front, and turns either
 * into a pause by setting the global time scale to 0. The m_paused flag makes a repeated Pause or
 * Resume do nothing, and Pause keeps the old scale for Resume to restore. Menu is final: m_leaving
 * ends the polling, and the scale goes back to 1 before the scene change is requested.
 */
#include "menus/flow/PauseMenu.hpp"

#include "audio/AudioManager.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(PauseMenu) {
    t.field("PausePage", &PauseMenu::PausePage)
        .field("Resume_Button", &PauseMenu::Resume_Button)
        .field("Menu_Button", &PauseMenu::Menu_Button);
}

bool PauseMenu::backPressed() {
    return bc::Input::getKeyDown("escape") || bc::Input::getKeyDown("ac_back");
}

void PauseMenu::onFirstFrame() {
    // Taken as the baseline, so departures from before this scene do not pause the run on its
    // first frame.
    m_timesLeftFront = bc::Application::timesLeftFront();
    if (PausePage) PausePage->setActive(false);
    if (Resume_Button) Resume_Button->onClick.addListener([this] { Resume(); });
    if (Menu_Button) Menu_Button->onClick.addListener([this] { Menu(); });
}

void PauseMenu::onFrame() {
    if (m_leaving) return;
    const int left = bc::Application::timesLeftFront();
    // Returns even when nothing was paused, so a back press seen in the same frame cannot at once
    // resume the run that was just paused.
    if (left != m_timesLeftFront) {
        m_timesLeftFront = left;
        if (!m_paused && runCanPause()) Pause();
        return;
    }
    if (!backPressed()) return;
    if (m_paused)
        Resume();
    else if (runCanPause())
        Pause();
}

bool PauseMenu::runCanPause() const {
    const GameManager* gm = GameManager::instance.get();
    if (!gm || gm->TimeBack || gm->addBomb_WatchAds) return false;
    if (gm->EndCanvas && gm->EndCanvas->activeSelf()) return false;
    // At scale 0 something else has already stopped the run; pausing then would save 0, and Resume
    // would restore a stopped run.
    return bc::Time::timeScale() > 0;
}

void PauseMenu::Pause() {
    if (m_paused) return;
    m_paused = true;
    m_timeScale = bc::Time::timeScale();
    bc::Time::setTimeScale(0);
    if (GameManager* gm = GameManager::instance.get())
        if (gm->ControlCanvas) gm->ControlCanvas->setActive(false);
    if (AudioManager::instance) AudioManager::instance->Stop_FootClip();
    if (PausePage) PausePage->setActive(true);
    bc::logInfo("paused");
}

void PauseMenu::Resume() {
    if (!m_paused) return;
    m_paused = false;
    bc::Time::setTimeScale(m_timeScale);
    if (GameManager* gm = GameManager::instance.get())
        if (gm->ControlCanvas) gm->ControlCanvas->setActive(true);
    if (PausePage) PausePage->setActive(false);
}

void PauseMenu::Menu() {
    if (m_leaving) return;
    m_leaving = true;
    if (Resume_Button) Resume_Button->interactable = false;
    if (Menu_Button) Menu_Button->interactable = false;
    // The time scale outlives the scene: the menu must not inherit a stopped run.
    bc::Time::setTimeScale(1);
    if (SceneTransitionManager::instance)
        SceneTransitionManager::instance->LoadScene("Menu_01", [] {});
    else
        world().scenes().loadScene("Menu_01");
    UI_Manager::menuMusic();
}
