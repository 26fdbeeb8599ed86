/*
 * Starts the music and a half-second wait on the first frame; the wait then raises a flag, and
 * input is accepted only while that flag is up.
 */
#include "menus/flow/mStart.hpp"

#include "audio/AudioManager.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

BC_COMPONENT(mStart) {}

void mStart::onFirstFrame() {
    if (AudioManager::instance) bgmAudioS = AudioManager::instance->Play_BGM("MenuBGM1", 1, 0);
    startRoutine(waitForInput());
}

bc::Routine mStart::waitForInput() {
    co_await bc::WaitForSeconds{0.5f};
    start = true;
}

void mStart::onFrame() {
    if (!start || !bc::Input::getAnyKey()) return;
    // Lowered at the first input, so later frames cannot play the sound or request the menu again.
    start = false;
    if (AudioManager::instance) AudioManager::instance->Play("Button", 0.3f);
    if (SceneTransitionManager::instance) {
        SceneTransitionManager::instance->LoadScene("Menu_01", [] {});
    } else {
        bc::logWarn("mStart: no SceneTransitionManager; opening \"Menu_01\" without the fade");
        world().scenes().loadScene("Menu_01");
    }
}
