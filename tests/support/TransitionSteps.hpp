#pragma once
// Scene changes fade: a scene opens under its block and a load takes a dozen frames or so of
// fading before the next scene comes. These step a world through them, with a bound.
#include <string>

#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"

namespace transition_steps {

// The block's overlay is showing (the opening fade-out or a load's fade-in).
inline bool covered() {
    SceneTransitionManager* t = SceneTransitionManager::instance.get();
    if (!t || !t->Block) return false;
    bc::Transform* overlay = t->Block->transform().parent();
    return overlay && overlay->gameObject().activeInHierarchy();
}

// Steps until the opening fade has taken the block away; the frames it took, or -1.
inline int untilUncovered(bc::World& world, int limit = 120) {
    for (int n = 0; n <= limit; ++n) {
        if (!covered()) return n;
        world.step();
    }
    return -1;
}

// Steps until the active scene is no longer `from`; the scene then active. A scene that stays for
// `limit` frames is returned as it is.
inline std::string sceneAfterLeaving(bc::World& world, const std::string& from, int limit = 120) {
    for (int n = 0; n < limit && world.scenes().activeSceneName() == from; ++n) world.step();
    return world.scenes().activeSceneName();
}

}  // namespace transition_steps
