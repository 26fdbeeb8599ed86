#pragma once
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiRect.hpp"

namespace bc {

class DrawList;
class Renderer;
class Canvas;

// What a graphic needs to draw itself into the UI picture.
struct UiDrawContext {
    DrawList* list = nullptr;
    const Canvas* canvas = nullptr;
    Vec2 pictureSize;
    int order = 0;                 // sorting order of the canvas
    Renderer* renderer = nullptr;  // for textures made on first use; null headless
    // Pieces are cut to this rectangle (canvas units) inside a UiMask.
    bool clip = false;
    Vec2 clipMin, clipMax;
};

// Base of everything a canvas draws. The object needs a UiRect; graphics without one draw nothing.
class UiGraphic : public Component {
  public:
    Color color;
    // Takes part in pointer hit tests (and blocks what lies below it).
    bool raycastTarget = true;

    virtual void draw(const UiDrawContext& ctx) const = 0;
    UiRect* rect() const { return gameObject().getComponent<UiRect>(); }
};

}  // namespace bc
