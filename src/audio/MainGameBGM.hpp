#pragma once

#include "platform/core/Component.hpp"

// Starts the two layers of the run music together, both fading in, on a level's first frame.
class MainGameBGM : public bc::Component {
  public:
    void onFirstFrame() override;
};
