#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "characters/AnimationParameters.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Ref.hpp"

class CharacterControl;

namespace Fernkit {

class CharacterState;

// A reusable ability of animation states. One instance of each is shared by every state machine
// that lists it, so nothing in it may belong to one character for longer than a call.
class StateData {
  public:
    virtual ~StateData() = default;
    virtual void OnEnter(CharacterState& state, bc::Animator& animator, const bc::AnimatorStateInfo& info) {}
    virtual void UpdateAbility(CharacterState& state, bc::Animator& animator,
                               const bc::AnimatorStateInfo& info) {}
    virtual void OnExit(CharacterState& state, bc::Animator& animator, const bc::AnimatorStateInfo& info) {}

    // The shared ability of that name (its type name); null for an unknown one.
    static std::shared_ptr<StateData> asset(std::string_view name);

  protected:
    // The controller on the animator's object: a shared ability's cached one may be another's.
    static void refresh(bc::Ref<CharacterControl>& c, bc::Animator& animator);
};

}  // namespace Fernkit
