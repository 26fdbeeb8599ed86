#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiRect.hpp"

// Sizes and places its UI rectangle inside parent_Rect from four margins, fractions of the
// parent's width (L, R) and height (U, D). Refits every frame, so margin changes show next frame.
// A fitter whose parent carries a fitter waits until that one has fitted once.
class UIfit : public bc::Component {
  public:
    bc::Ref<bc::UiRect> parent_Rect;
    bc::Ref<bc::UiRect> rectTransform_P;
    bc::Ref<bc::UiRect> rectTransform;
    float L = 0, R = 0, U = 0, D = 0;
    bool uiFit_Finish = false;
    bool showSize = false;

    void onCreated() override;
    void onFrame() override;
    // One fit now; false while the parent's fitter has not fitted yet (or a rectangle is missing).
    bool fit();
};
