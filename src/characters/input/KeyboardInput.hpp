#pragma once

#include "platform/core/Component.hpp"

namespace Fernkit {

// Keyboard and mouse: A and D move, S drops through one-way platforms, Space jumps, mouse
// button 0 throws towards the pointer.
class KeyboardInput : public bc::Component {
  public:
    void onFrame() override;
};

}  // namespace Fernkit
