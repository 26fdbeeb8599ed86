#pragma once

#include "platform/core/Component.hpp"

namespace Fernkit {

// Keyboard and mouse: A and D move, Space jumps, mouse button 0 throws towards the pointer.
class KeyboardInput : public bc::Component {
  public:
    void onFrame() override;
};

}  // namespace Fernkit
