#pragma once

#include "platform/anim/StateBehaviour.hpp"

// State behaviour of the logo animation's last state: entering it raises the logo scene's change.
class LogoShown : public bc::StateBehaviour {
  public:
    void onEnter(bc::Animator& animator, const bc::AnimatorStateInfo& info) override;
};
