/*
 * Steps the active animators in turn; activity is tested just before each step, so one switched
 * off by an earlier animator is skipped.
 */
#include "platform/anim/AnimatorSystem.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"

namespace bc {

void AnimatorSystem::onAnimate(World& world, float dt) {
    for (Animator* a : world.findAll<Animator>())
        if (a->isActiveAndEnabled()) world.guarded(a, "animation step", [&] { a->advance(dt); });
}

}  // namespace bc
