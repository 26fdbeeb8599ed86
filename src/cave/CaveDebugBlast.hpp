#pragma once

#include "platform/core/Component.hpp"

// Developer key for trying a cave without bombs: "b" breaks the ground at the player's feet, the
// way a blast of radius r would, through the run manager's two break entry points.
class CaveDebugBlast : public bc::Component {
  public:
    float r = 2.2f;
    // From the player's feet; below by default, so the hero digs down into the cave.
    float offsetY = -0.6f;

    void onFrame() override;
};
