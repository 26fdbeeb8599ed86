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
std::vector<Canvas*> topCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.findAll<Canvas>()) {
        Transform* p = c->transform().parent();
        if (!p || !p->gameObject().getComponentInParent<Canvas>()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void collect(GameObject& o, std::vector<UiGraphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto* g : o.getComponents<UiGraphic>())
        if (g->enabled()) out.push_back(g);
    for (GameObject* c : o.transform().children()) collect(*c, out);
}

bool listensForDrag(GameObject* o) {
    auto* pe = o ? o->getComponent<PointerEvents>() : nullptr;
    return pe && pe->onEndDrag.listenerCount() > 0;
}
}  // namespace

UiSystem* UiSystem::current() {
    World* w = World::current();
    return w ? &w->service<UiSystem>() : nullptr;
}

Vec2 UiSystem::fractionToCanvas(const Canvas& c, Vec2 f) const {
    float vx, vy;
    m_layout.windowToVirtual(f.x * float(m_layout.windowWidth), f.y * float(m_layout.windowHeight), vx, vy);
    return c.fromPicture({vx, vy}, pictureSize());
}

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
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::vector<UiGraphic*> UiSystem::graphicsInOrder(World& world) const {
    std::vector<UiGraphic*> out;
    for (Canvas* c : topCanvases(world)) collect(c->gameObject(), out);
    return out;
}

UiGraphic* UiSystem::hitTest(World& world, Vec2 fraction) const {
    auto gs = graphicsInOrder(world);
    for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
        UiGraphic* g = *it;
        UiRect* r = g->rect();
        Canvas* c = r ? r->canvas() : nullptr;
        if (!g->raycastTarget || !c) continue;
        if (r->placed().contains(fractionToCanvas(*c, fraction))) return g;
    }
    return nullptr;
}

GameObject* UiSystem::handlerOf(GameObject* o) const {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o->getComponent<UiButton>() || o->getComponent<PointerEvents>()) return o;
    return nullptr;
}

void UiSystem::onBeginFrame(World& world) {
    if (!m_hooked) hookRenderer(world);
    Input& in = world.service<Input>();
    RenderService* rs = world.findService<RenderService>();
    if (m_layoutSet) {
        // the app's
    } else if (rs && rs->renderer()) {
        m_layout = rs->layout();
    } else if (in.screenWidth() != m_layout.windowWidth || in.screenHeight() != m_layout.windowHeight) {
        m_layout = ScreenLayout::compute(in.screenWidth(), in.screenHeight());
    }
    Vec2 at = in.pointerFraction();
    auto picturePoint = [&](Vec2 f) {
        float vx, vy;
        m_layout.windowToVirtual(f.x * float(m_layout.windowWidth), f.y * float(m_layout.windowHeight), vx,
                                 vy);
        return Vec2{vx, vy};
    };
    if (in.mouseButtonDown(0)) {
        UiGraphic* hit = hitTest(world, at);
        m_pressing = true;
        m_dragging = false;
        m_pressed.reset(hit ? handlerOf(&hit->gameObject()) : nullptr);
        m_pressAt = picturePoint(at);
    }
    if (!m_pressing) return;
    if ((picturePoint(at) - m_pressAt).length() > dragThreshold) m_dragging = true;
    if (in.mouseButton(0)) return;
    // Released (this frame, or the press ended unseen): deliver.
    m_pressing = false;
    GameObject* pressed = m_pressed.get();
    m_pressed.reset();
    if (!pressed || !pressed->activeInHierarchy()) return;
    UiGraphic* hit = hitTest(world, at);
    bool over = hit && handlerOf(&hit->gameObject()) == pressed;
    if (m_dragging && listensForDrag(pressed)) {
        auto* pe = pressed->getComponent<PointerEvents>();
        world.guarded(pe, "end of drag", [&] { pe->onEndDrag.invoke(pressed); });
        return;
    }
    if (!over) return;
    if (auto* b = pressed->getComponent<UiButton>(); b && b->interactable && b->isActiveAndEnabled())
        world.guarded(b, "button click", [&] { b->onClick.invoke(); });
    if (auto* pe = pressed->getComponent<PointerEvents>(); pe && pe->isActiveAndEnabled())
        world.guarded(pe, "pointer click", [&] { pe->onClick.invoke(pressed); });
}

void UiSystem::drawCanvases(World& world, DrawList& overlay) const {
    for (Canvas* c : topCanvases(world)) {
        std::vector<UiGraphic*> gs;
        collect(c->gameObject(), gs);
        UiDrawContext ctx{&overlay, c, pictureSize(), c->sortingOrder};
        for (UiGraphic* g : gs) {
            // A nested canvas keeps the top canvas's space but draws at its own order.
            if (Canvas* own = g->gameObject().getComponentInParent<Canvas>()) ctx.order = own->sortingOrder;
            g->draw(ctx);
        }
    }
}

void UiSystem::drawWorldText(World& world, DrawList& list, LayerMask layers) const {
    for (WorldText* t : world.findAll<WorldText>())
        if (t->enabled() && layers.contains(t->gameObject().layer())) t->draw(list);
}

void UiSystem::hookRenderer(World& world) {
    m_hooked = true;
    RenderService& rs = world.service<RenderService>();
    World* w = &world;
    rs.addOverlayHook([this, w](DrawList& list, const ScreenLayout&) { drawCanvases(*w, list); });
    rs.addWorldHook([this, w](DrawList& list, const Camera& cam) {
        if (!cam.targetTexture) drawWorldText(*w, list, cam.cullingMask);
    });
}

}  // namespace bc
