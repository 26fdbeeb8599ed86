#pragma once

#include "platform/core/Component.hpp"

// Opens a scene with its block fading out: on its first frame, before the scene's first picture,
// the block goes to full and then fades; at the end the overlay (this object's parent) goes away.
class BlockIn : public bc::Component {
  public:
    void onFirstFrame() override;
};
