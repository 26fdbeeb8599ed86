#pragma once

#include "characters/input/Singleton.hpp"
#include "platform/core/Vec2.hpp"

namespace Fernkit {

// The five input values the input components write and the player's character reads. Jump and
// Fire are one-shot: the character clears them when it copies them.
class VirtualInputManager : public Singleton<VirtualInputManager> {
  public:
    static constexpr const char* kFullTypeName = "Fernkit::VirtualInputManager";

    bool MoveRight = false;
    bool MoveLeft = false;
    bool Jump = false;
    bool Fire = false;
    bc::Vec2 fireDir;
    // Held down: drops the player through one-way platforms.
    bool MoveDown = false;
};

}  // namespace Fernkit
