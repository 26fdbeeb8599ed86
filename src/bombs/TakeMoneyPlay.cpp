/*
 * Frees a sparkle when its play state ends by clearing PLAY and hiding the object, and registers
 * the behaviour at start-up so that it can be created by name.
 */
#include "bombs/TakeMoneyPlay.hpp"

#include <memory>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"

void TakeMoneyPlay::onExit(bc::Animator& animator, const bc::AnimatorStateInfo&) {
    animator.setBool("PLAY", false);
    animator.gameObject().setActive(false);
}

namespace {
const bool registered = [] {
    bc::StateBehaviour::registerType("TakeMoneyPlay",
                                     [](const nlohmann::json&) { return std::make_unique<TakeMoneyPlay>(); });
    return true;
}();
}  // namespace
