/*
 * Works out where a UI rectangle lies by walking up its parents. local recurses to the topmost
 * UiRect, then each level on the way back places its box in the parent's and adds its scale to the
 * map to canvas units. placed and size both start from it and nothing is cached, so changed fields
 * count at once and each call costs the depth of the hierarchy.
 */
#include "platform/ui/UiRect.hpp"

#include <algorithm>

#include "platform/anim/AnimationTargets.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace bc {

BC_COMPONENT(UiRect) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("anchoredPosition", &UiRect::anchoredPosition);
}

namespace {
// Clips that move a UI element move its anchored position, as they would a world object's position.
const bool g_writer = [] {
    AnimationTargets::addPositionWriter([](GameObject& o, Vec3 p) {
        UiRect* r = o.getComponent<UiRect>();
        if (r) r->anchoredPosition = {p.x, p.y};
        // Tells the caller whether the object was a UI element and the position was taken.
        return r != nullptr;
    });
    return true;
}();
}  // namespace

Canvas* UiRect::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

// min and max come out before any scaling, in the space shared with the parent's unscaled box; f
// carries the scales of this object and its UiRect ancestors.
void UiRect::local(Vec2& min, Vec2& max, Frame& f) const {
    Vec2 pmin{0, 0}, pmax{0, 0};
    Frame pf;
    Transform* parent = transform().parent();
    UiRect* pr = parent ? parent->gameObject().getComponent<UiRect>() : nullptr;
    if (pr) {
        pr->local(pmin, pmax, pf);
    } else if (Canvas* c = canvas()) {
        pmax = c->size();
    }
    Vec2 psize = pmax - pmin;
    Vec2 a0{pmin.x + anchorMin.x * psize.x, pmin.y + anchorMin.y * psize.y};
    Vec2 a1{pmin.x + anchorMax.x * psize.x, pmin.y + anchorMax.y * psize.y};
    // In a parent 200 wide, centre anchors with sizeDelta 100 and position 10 give a pivot at 110
    // and a box from 60 to 160. Anchors 0 and 1 with sizeDelta -20 stretch it from 10 to 190.
    Vec2 sz = (a1 - a0) + sizeDelta;
    Vec2 pivotPoint{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
                    a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
    min = {pivotPoint.x - sz.x * pivot.x, pivotPoint.y - sz.y * pivot.y};
    max = min + sz;
    // Our space maps into the parent's by scaling about the pivot point.
    Vec3 s = transform().localScale();
    Frame mine;
    mine.scale = {s.x, s.y};
    // Chosen so that the pivot maps to itself: pivot 110 at scale 2 gives origin -110, and the box
    // from 60 to 160 becomes 10 to 210.
    mine.origin = {pivotPoint.x - pivotPoint.x * s.x, pivotPoint.y - pivotPoint.y * s.y};
    f.scale = {pf.scale.x * mine.scale.x, pf.scale.y * mine.scale.y};
    f.origin = pf.apply(mine.origin);
}

UiRect::Placed UiRect::placed() const {
    Vec2 mn, mx;
    Frame f;
    local(mn, mx, f);
    Vec2 a = f.apply(mn), b = f.apply(mx);
    Placed p;
    // A negative scale swaps the mapped corners, so they are sorted again.
    p.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    p.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    p.flipX = f.scale.x < 0;
    p.flipY = f.scale.y < 0;
    return p;
}

Vec2 UiRect::size() const {
    Vec2 mn, mx;
    Frame f;
    local(mn, mx, f);
    return mx - mn;
}

}  // namespace bc
