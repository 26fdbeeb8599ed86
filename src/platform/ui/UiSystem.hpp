#pragma once
#include <vector>

#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/WorldService.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/ScreenLayout.hpp"

namespace bc {

class Canvas;
class DrawList;
class GameObject;
class UiGraphic;
class UiRect;

// Runs the canvases: pointer hit tests and UI clicks at the start of every frame (after input), the
// screen rectangles of touch buttons, and the drawing of canvases and world labels for whoever
// builds the frame.
//
// The pointer (mouse button 0 or the primary finger; fingers on touch buttons never) is tested
// against active raycast-target graphics, top first: higher canvas sorting order, then later in
// the hierarchy. The element that handles it is the nearest object upwards with a UiButton or
// PointerEvents. A release over the same element clicks it; a press that moved more than
// dragThreshold picture pixels is a drag, ending with onEndDrag, and clicks only elements that do
// not listen for drags.
class UiSystem : public WorldService {
  public:
    float dragThreshold = 4;

    int order() const override { return -900; }
    void onBeginFrame(World& world) override;

    // The window and its UI picture (the renderer's virtual picture). Until it is set, the layout
    // is the attached renderer's, or else follows the input's screen size.
    void setLayout(const ScreenLayout& l) {
        m_layout = l;
        m_layoutSet = true;
    }
    const ScreenLayout& layout() const { return m_layout; }
    Vec2 pictureSize() const { return {float(m_layout.virtualWidth), float(m_layout.virtualHeight)}; }

    // Screen fraction (y down) <-> canvas units.
    Vec2 fractionToCanvas(const Canvas& c, Vec2 fraction) const;
    Vec2 canvasToFraction(const Canvas& c, Vec2 canvasPoint) const;
    ScreenRect screenRectOf(const UiRect& r) const;

    // The topmost raycast target under a screen fraction, or null.
    UiGraphic* hitTest(World& world, Vec2 fraction) const;
    // Every active graphic of the top-level canvases in drawing order.
    std::vector<UiGraphic*> graphicsInOrder(World& world) const;

    // The render service calls these through hooks added at the first frame.
    void drawCanvases(World& world, DrawList& overlay) const;
    // World labels on the layers a camera shows (all layers by default).
    void drawWorldText(World& world, DrawList& worldList, LayerMask layers = LayerMask::all()) const;

    static UiSystem* current();

  private:
    GameObject* handlerOf(GameObject* hit) const;

    ScreenLayout m_layout = ScreenLayout::compute(1280, 720);
    void hookRenderer(World& world);

    bool m_layoutSet = false;
    bool m_hooked = false;
    bool m_pressing = false;
    bool m_dragging = false;
    Ref<GameObject> m_pressed;
    Vec2 m_pressAt;
};

}  // namespace bc
