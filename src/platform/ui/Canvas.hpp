#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"

namespace bc {

// A screen-space canvas: its children are laid out in reference pixels (origin bottom-left, y up)
// and the whole reference area is scaled uniformly into the screen's UI picture and centred
// (letterboxed). Higher sorting orders draw on top and get the pointer first.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{480, 270};
    int sortingOrder = 0;

    // Reference pixels <-> UI picture pixels (the renderer's overlay space, origin bottom-left).
    float scaleFor(Vec2 pictureSize) const;
    Vec2 offsetFor(Vec2 pictureSize) const;
    Vec2 toPicture(Vec2 canvasPoint, Vec2 pictureSize) const;
    Vec2 fromPicture(Vec2 picturePoint, Vec2 pictureSize) const;

    // A canvas brings the UI service with it, so any scene with a canvas draws and hit-tests it.
    void onEnabled() override;
};

}  // namespace bc
