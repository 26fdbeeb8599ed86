#pragma once

#include "platform/anim/StateBehaviour.hpp"

// On a sparkle's play state: leaving it hands the sparkle back to the pool.
class TakeMoneyPlay : public bc::StateBehaviour {
  public:
    void onExit(bc::Animator& animator, const bc::AnimatorStateInfo& info) override;
};
