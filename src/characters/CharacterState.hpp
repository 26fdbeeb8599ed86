#pragma once

#include <memory>
#include <vector>

#include "characters/StateData.hpp"
#include "platform/anim/StateBehaviour.hpp"
#include "platform/core/Ref.hpp"

class CharacterControl;

namespace Fernkit {

// Runs a state's abilities, in list order, when the state is entered, every frame of it and
// when it is left. Controller data: {"type": "CharacterState", "ListAbilityData": ["Idle", ...]}.
class CharacterState : public bc::StateBehaviour {
  public:
    std::vector<std::shared_ptr<StateData>> ListAbilityData;
    bc::Ref<CharacterControl> Control;

    void onEnter(bc::Animator& animator, const bc::AnimatorStateInfo& info) override;
    void onUpdate(bc::Animator& animator, const bc::AnimatorStateInfo& info) override {
        UpdateAll(animator, info);
    }
    void onExit(bc::Animator& animator, const bc::AnimatorStateInfo& info) override;

    void UpdateAll(bc::Animator& animator, const bc::AnimatorStateInfo& info);
    CharacterControl* GetCharacterControl(bc::Animator& animator);
};

}  // namespace Fernkit
