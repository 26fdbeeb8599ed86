/*
 * Starts loading Face_01 in the background on the first frame, but withholds its activation until
 * change and _change are both set and progress has reached 0.9.
 */
#include "menus/LogoSceneChange.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(LogoSceneChange) {
    t.field("change", &LogoSceneChange::change);
}

void LogoSceneChange::onFirstFrame() {
    async = world().scenes().loadSceneAsync("Face_01");
    async->allowSceneActivation = false;
}

void LogoSceneChange::onFrame() {
    if (change && _change && async && async->progress >= 0.9f) {
        change = false;
        _change = false;
        async->allowSceneActivation = true;
    }
}
