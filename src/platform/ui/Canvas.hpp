#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"

namespace bc {

// A screen-space canvas: its children are laid out in canvas units (origin bottom-left, y up), scaled
// uniformly so the reference area just fits the screen's UI picture. The canvas's own rectangle is
// the whole picture in those units (the reference area grown in the dimension with room to spare),
// so elements anchored to its edges sit at the real screen edges at any aspect. Higher sorting
// orders draw on top and get the pointer first.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{480, 270};
    int sortingOrder = 0;

    // Canvas units <-> UI picture pixels (the renderer's overlay space, origin bottom-left).
    float scaleFor(Vec2 pictureSize) const;
    // The canvas's rectangle in canvas units for a picture, and for the current screen.
    Vec2 sizeFor(Vec2 pictureSize) const;
    Vec2 size() const;
    Vec2 toPicture(Vec2 canvasPoint, Vec2 pictureSize) const;
    Vec2 fromPicture(Vec2 picturePoint, Vec2 pictureSize) const;

    // A canvas brings the UI service with it, so any scene with a canvas draws and hit-tests it.
    void onEnabled() override;
};

}  // namespace bc
