/*
 * Registers a state behaviour by name and, when its state is entered, sets a flag on the
 * LogoSceneChange found through the animator's parents or, failing that, anywhere in the world.
 */
#include "menus/flow/LogoShown.hpp"

#include "menus/flow/LogoSceneChange.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace {
// Initialising this constant is what runs the registration, before any call into this code.
const bool registered = [] {
    bc::StateBehaviour::registerType("LogoShown",
                                     [](const nlohmann::json&) { return std::make_unique<LogoShown>(); });
    return true;
}();
}  // namespace

void LogoShown::onEnter(bc::Animator& animator, const bc::AnimatorStateInfo&) {
    LogoSceneChange* logo = animator.gameObject().getComponentInParent<LogoSceneChange>();
    if (!logo && animator.gameObject().world())
        logo = animator.gameObject().world()->findFirst<LogoSceneChange>();
    if (logo)
        logo->change = true;
    else
        bc::logWarn("LogoShown: no LogoSceneChange to tell that the logo has been shown");
}
