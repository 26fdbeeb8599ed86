#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace Fernkit {

// Names the character's animation state machine.
class Character : public bc::Component {
  public:
    bc::Ref<bc::Animator> animator;
};

}  // namespace Fernkit
