#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"

namespace bc {

class Canvas;

// An axis-aligned rectangle in canvas units, placed in its parent's rectangle (the parent object's
// UiRect, or the canvas's reference area):
//   anchor box = parent rect between anchorMin and anchorMax (fractions);
//   size       = anchor box size + sizeDelta;
//   pivot point = anchor box at the pivot fraction + anchoredPosition;
// and the object's local scale (x, y) scales it, and its children, about that pivot point. A negative
// scale mirrors (the rectangle reports its mirrored corners in order and flipX / flipY).
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    struct Placed {
        Vec2 min, max;  // canvas units, min <= max
        bool flipX = false, flipY = false;
        bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    };
    // Where it is on its canvas now.
    Placed placed() const;
    // The rectangle's own size before scaling.
    Vec2 size() const;
    Canvas* canvas() const;

  private:
    struct Frame {
        Vec2 origin{0, 0}, scale{1, 1};
        Vec2 apply(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    };
    // This rect in its own local space and the map from that space to the canvas.
    void local(Vec2& min, Vec2& max, Frame& f) const;
};

}  // namespace bc
