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

// Runs the canvases: pointer hit tests and UI events at the start of every frame (after input), the
// screen rectangles of touch buttons, and the drawing of canvases (above the screen effects) and
// world labels through the render service's hooks.
//
// The pointer (mouse button 0 or the primary finger; fingers on touch buttons never) is tested
// against active raycast-target graphics, top first: higher canvas sorting order, then later in
// the hierarchy; inside a UiMask only within the mask. A press on a target belongs to the UI: the
// input is told (Input::takePointer), so it is no click in the world. A release over the element
// that took the press clicks it (see PointerEvents for which element that is). A press that moves
// more than dragThreshold picture pixels drags the nearest element that listens for drags; such a
// press clicks nothing. Every frame the input is told whether a mouse is over a target
// (Input::setPointerOverUi), so nothing in the world under the UI looks hovered.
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
    // Catches up with the window now; touches are tested against the buttons before this service's
    // own frame start, and on the first frame nothing else has told it the window yet.
    void refreshLayout(World& world);
    Vec2 pictureSize() const { return {float(m_layout.virtualWidth), float(m_layout.virtualHeight)}; }

    // Screen fraction (y down) <-> canvas units.
    Vec2 fractionToCanvas(const Canvas& c, Vec2 fraction) const;
    Vec2 canvasToFraction(const Canvas& c, Vec2 canvasPoint) const;
    ScreenRect screenRectOf(const UiRect& r) const;

    // The topmost raycast target under a screen fraction, or null.
    UiGraphic* hitTest(World& world, Vec2 fraction) const;

    struct Entry {
        UiGraphic* graphic;
        const Canvas* canvas;  // the top-level canvas whose space it is laid out in
        bool clip = false;
        Vec2 clipMin, clipMax;
    };
    // Every active graphic of the top-level canvases in drawing order.
    std::vector<Entry> graphicsInOrder(World& world) const;

    void drawCanvases(World& world, DrawList& overlay) const;
    // World labels on the layers a camera shows (all layers by default).
    void drawWorldText(World& world, DrawList& worldList, LayerMask layers = LayerMask::all()) const;

    static UiSystem* current();

  private:
    void hookRenderer(World& world);
    Vec2 picturePoint(Vec2 fraction) const;

    ScreenLayout m_layout = ScreenLayout::compute(1280, 720);
    bool m_layoutSet = false;
    bool m_hooked = false;
    bool m_pressing = false;
    bool m_dragging = false;
    Ref<GameObject> m_clickTarget;
    Ref<GameObject> m_dragTarget;
    Vec2 m_pressAt;
    Vec2 m_lastCanvas;
};

}  // namespace bc
