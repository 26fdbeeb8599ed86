/*
 * Turns the pointer into clicks and drags on UI objects, and draws canvases and world text through
 * render hooks. Drawing and hit testing share the list from graphicsInOrder: drawing walks it
 * forwards and hit testing backwards, so what is drawn later gets the pointer first. onBeginFrame
 * refreshes the screen layout before anything else reads it, because the coordinate conversions
 * all rest on it. The press, its targets and the drag state are kept between frames until the
 * button is released.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/UiText.hpp"

namespace bc {

namespace {
// Canvases inside another canvas are left out, because collect reaches them through their parents;
// listing them here would draw them twice. The search starts at the parent so a canvas cannot find
// itself.
std::vector<Canvas*> topCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.findAll<Canvas>()) {
        Transform* p = c->transform().parent();
        if (!p || !p->gameObject().getComponentInParent<Canvas>()) out.push_back(c);
    }
    // Stable, so canvases with equal orders keep the order findAll gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Walks depth first with parents before children, so children land on top. clip is passed by
// value: a mask narrows it for its own object and everything below, but not for siblings. An
// inactive object drops its whole subtree.
void collect(GameObject& o, const Canvas* canvas, UiSystem::Entry clip, std::vector<UiSystem::Entry>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<UiMask>())
        if (UiRect* r = o.getComponent<UiRect>()) {
            UiRect::Placed p = r->placed();
            if (clip.clip) {
                // Nested masks intersect: x ranges 0..100 and 50..150 leave 50..100. Masks that do
                // not overlap leave min above max, which no point can pass in hitTest.
                clip.clipMin = {std::max(clip.clipMin.x, p.min.x), std::max(clip.clipMin.y, p.min.y)};
                clip.clipMax = {std::min(clip.clipMax.x, p.max.x), std::min(clip.clipMax.y, p.max.y)};
            } else {
                clip.clip = true;
                clip.clipMin = p.min;
                clip.clipMax = p.max;
            }
        }
    // Every object of every canvas, every frame: no list of its graphics is made on the way.
    for (const auto& c : o.components())
        if (auto* g = componentCast<UiGraphic>(c.get()); g && g->enabled())
            out.push_back({g, canvas, clip.clip, clip.clipMin, clip.clipMax});
    for (GameObject* c : o.transform().children()) collect(*c, canvas, clip, out);
}

GameObject* parentOf(GameObject* o) {
    Transform* p = o->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

GameObject* clickTargetOf(GameObject* o) {
    for (; o; o = parentOf(o)) {
        // A button ends the search even when it is not interactable, so its click is swallowed and
        // does not reach a listener further up.
        if (o->getComponent<UiButton>()) return o;
        auto* pe = o->getComponent<PointerEvents>();
        if (pe && pe->onClick.listenerCount() > 0) return o;
    }
    return nullptr;
}

GameObject* dragTargetOf(GameObject* o) {
    for (; o; o = parentOf(o)) {
        auto* pe = o->getComponent<PointerEvents>();
        // Listening for the end of a drag alone is enough to become the target.
        if (pe && (pe->onDrag.listenerCount() > 0 || pe->onEndDrag.listenerCount() > 0)) return o;
    }
    return nullptr;
}
}  // namespace

UiSystem* UiSystem::current() {
    World* w = World::current();
    return w ? &w->service<UiSystem>() : nullptr;
}

Vec2 UiSystem::picturePoint(Vec2 f) const {
    float vx, vy;
    m_layout.windowToVirtual(f.x * float(m_layout.windowWidth), f.y * float(m_layout.windowHeight), vx, vy);
    return {vx, vy};
}

Vec2 UiSystem::fractionToCanvas(const Canvas& c, Vec2 f) const {
    return c.fromPicture(picturePoint(f), pictureSize());
}

// Reverses fractionToCanvas. The picture counts y up from the bottom and fractions count down from
// the top, hence the subtraction: with scale 2, viewportY 30 and a window 600 high, picture y 120
// becomes 600 - 270 = 330, a fraction of 0.55.
Vec2 UiSystem::canvasToFraction(const Canvas& c, Vec2 p) const {
    Vec2 v = c.toPicture(p, pictureSize());
    float wx = v.x * m_layout.scale + float(m_layout.viewportX);
    float wy = float(m_layout.windowHeight) - (v.y * m_layout.scale + float(m_layout.viewportY));
    return {wx / float(m_layout.windowWidth), wy / float(m_layout.windowHeight)};
}

ScreenRect UiSystem::screenRectOf(const UiRect& r) const {
    Canvas* c = r.canvas();
    if (!c) return {};
    UiRect::Placed p = r.placed();
    Vec2 a = canvasToFraction(*c, p.min), b = canvasToFraction(*c, p.max);
    // The y flip swaps which corner is smaller, so the corners are sorted again.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::vector<UiSystem::Entry> UiSystem::graphicsInOrder(World& world) const {
    std::vector<Entry> out;
    for (Canvas* c : topCanvases(world)) collect(c->gameObject(), c, Entry{nullptr, c, false, {}, {}}, out);
    return out;
}

UiGraphic* UiSystem::hitTest(World& world, Vec2 fraction) const {
    auto gs = graphicsInOrder(world);
    for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
        UiGraphic* g = it->graphic;
        UiRect* r = g->rect();
        // A graphic that is no raycast target lets the search go on to what lies beneath it.
        if (!g->raycastTarget || !r) continue;
        Vec2 p = fractionToCanvas(*it->canvas, fraction);
        if (it->clip &&
            (p.x < it->clipMin.x || p.x > it->clipMax.x || p.y < it->clipMin.y || p.y > it->clipMax.y))
            continue;
        if (r->placed().contains(p)) return g;
    }
    return nullptr;
}

// A renderer's layout takes precedence; without one the layout is computed from the input's screen
// size, and only when that size changes.
void UiSystem::refreshLayout(World& world) {
    if (m_layoutSet) return;  // the app's
    Input& in = world.service<Input>();
    RenderService* rs = world.findService<RenderService>();
    if (rs && rs->renderer())
        m_layout = rs->layout();
    else if (in.screenWidth() != m_layout.windowWidth || in.screenHeight() != m_layout.windowHeight)
        m_layout = ScreenLayout::compute(in.screenWidth(), in.screenHeight());
}

void UiSystem::onBeginFrame(World& world) {
    if (!m_hooked) hookRenderer(world);
    Input& in = world.service<Input>();
    refreshLayout(world);
    Vec2 at = in.pointerFraction();
    // Canvas units for drag deltas: the first canvas's scale (all canvases share the picture).
    auto canvasPoint = [&](GameObject* o) {
        Canvas* c = o ? o->getComponentInParent<Canvas>() : nullptr;
        return c ? fractionToCanvas(*c, at) : picturePoint(at);
    };
    // A mouse hovers wherever it is; a finger only where it pressed, which the press below covers.
    const bool mouse = in.pointerKind() == PointerKind::Mouse;
    UiGraphic* hit = mouse || in.mouseButtonDown(0) ? hitTest(world, at) : nullptr;
    in.setPointerOverUi(mouse && hit);
    if (in.mouseButtonDown(0)) {
        GameObject* o = hit ? &hit->gameObject() : nullptr;
        // Any graphic that was hit takes the pointer, even if nothing on it listens for clicks.
        if (hit) in.takePointer();
        m_pressing = true;
        m_dragging = false;
        // Click and drag targets are found separately, so one press may click a cell or drag the
        // list around it. Both are null when the press missed the UI.
        m_clickTarget.reset(clickTargetOf(o));
        m_dragTarget.reset(dragTargetOf(o));
        // The press point is in picture pixels, for the threshold, while m_lastCanvas is in canvas
        // units, for the deltas.
        m_pressAt = picturePoint(at);
        m_lastCanvas = canvasPoint(m_dragTarget.get());
    }
    if (!m_pressing) return;
    GameObject* dragged = m_dragTarget.get();
    // Once set, this holds until the next press, so moving back to the start does not turn a drag
    // into a click. Without a drag target it stays false, and a wandering press can still click.
    if (!m_dragging && dragged && (picturePoint(at) - m_pressAt).length() > dragThreshold) m_dragging = true;
    if (m_dragging && dragged && dragged->activeInHierarchy()) {
        Vec2 now = canvasPoint(dragged);
        // m_lastCanvas has not moved since the press, so the first delta includes the distance
        // spent reaching the threshold.
        Vec2 delta = now - m_lastCanvas;
        m_lastCanvas = now;
        auto* pe = dragged->getComponent<PointerEvents>();
        if (delta.x != 0 || delta.y != 0)
            world.guarded(pe, "drag", [&] { pe->onDrag.invoke(dragged, delta); });
    }
    if (in.mouseButton(0)) return;
    // Released (this frame, or the press ended unseen): deliver.
    m_pressing = false;
    GameObject* clicked = m_clickTarget.get();
    m_clickTarget.reset();
    m_dragTarget.reset();
    // A press that became a drag ends here and never clicks as well.
    if (m_dragging) {
        if (dragged && dragged->activeInHierarchy()) {
            auto* pe = dragged->getComponent<PointerEvents>();
            world.guarded(pe, "end of drag", [&] { pe->onEndDrag.invoke(dragged); });
        }
        return;
    }
    if (!clicked || !clicked->activeInHierarchy()) return;
    // The release must resolve to the same target, not the same graphic: pressing a button's label
    // and releasing on its icon still clicks.
    UiGraphic* under = hitTest(world, at);
    if (!under || clickTargetOf(&under->gameObject()) != clicked) return;
    if (auto* b = clicked->getComponent<UiButton>(); b && b->interactable && b->isActiveAndEnabled())
        world.guarded(b, "button click", [&] { b->onClick.invoke(); });
    // Looked up after the button's handlers have run, so if they disable this component it gets no
    // click.
    if (auto* pe = clicked->getComponent<PointerEvents>(); pe && pe->isActiveAndEnabled())
        world.guarded(pe, "pointer click", [&] { pe->onClick.invoke(clicked); });
}

void UiSystem::drawCanvases(World& world, DrawList& overlay) const {
    RenderService* rs = world.findService<RenderService>();
    for (const Entry& e : graphicsInOrder(world)) {
        UiDrawContext ctx;
        ctx.list = &overlay;
        ctx.canvas = e.canvas;
        ctx.pictureSize = pictureSize();
        ctx.order = e.canvas->sortingOrder;
        // Null when there is no render service, which graphics have to allow for.
        ctx.renderer = rs ? rs->renderer() : nullptr;
        ctx.clip = e.clip;
        ctx.clipMin = e.clipMin;
        ctx.clipMax = e.clipMax;
        // A nested canvas keeps the top canvas's space but draws at its own order.
        if (Canvas* own = e.graphic->gameObject().getComponentInParent<Canvas>())
            ctx.order = own->sortingOrder;
        e.graphic->draw(ctx);
    }
}

void UiSystem::drawWorldText(World& world, DrawList& list, LayerMask layers) const {
    for (WorldText* t : world.findAll<WorldText>())
        if (t->enabled() && layers.contains(t->gameObject().layer())) t->draw(list);
}

// The hooks hold this and the world's address, so both must live as long as the hooks can be
// called. m_hooked keeps them from being added, and everything drawn, twice.
void UiSystem::hookRenderer(World& world) {
    m_hooked = true;
    RenderService& rs = world.service<RenderService>();
    World* w = &world;
    rs.addOverlayHook([this, w](DrawList& list, const ScreenLayout&) { drawCanvases(*w, list); });
    rs.addWorldHook([this, w](DrawList& list, const Camera& cam) {
        // Cameras that render into a texture get no world text; the others show only the layers in
        // their culling mask.
        if (!cam.targetTexture) drawWorldText(*w, list, cam.cullingMask);
    });
}

}  // namespace bc
