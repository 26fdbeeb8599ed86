/*
 * Starts a background load with its activation held back, then checks it each frame until both the
 * outside flag and the load's progress allow the switch.
 */
#include "menus/flow/LogoSceneChange.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(LogoSceneChange) {
    t.field("change", &LogoSceneChange::change);
}

void LogoSceneChange::onFirstFrame() {
    async = world().scenes().loadSceneAsync("Face_01");
    async->allowSceneActivation = false;
}

void LogoSceneChange::onFrame() {
    // Tested without looking at change, so a failed load leaves this scene without waiting for the
    // animation.
    if (_change && async && async->failed) {
        // Without a title the game still goes on, straight to the menu.
        _change = false;
        bc::logError("LogoSceneChange: the title \"Face_01\" did not load; opening \"Menu_01\"");
        world().scenes().loadScene("Menu_01");
        return;
    }
    if (change && _change && async && async->progress >= 0.9f) {
        change = false;
        _change = false;
        async->allowSceneActivation = true;
    }
}
