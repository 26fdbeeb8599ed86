#pragma once
#include "platform/core/Component.hpp"

// Keeps the store's canvas as high as its reference height and as wide as the screen, so its
// pixels stay whole at every aspect and the panels reach the real screen edges. The canvas
// object's own rectangle (the panels' parent) follows.
class StoreCanvasFit : public bc::Component {
  public:
    float referenceHeight = 1080;

    void onCreated() override;
    void onFrame() override;

  private:
    void fit();
};
