#pragma once
// What the main camera sees, as the app maps the screen onto it: screen fractions (y down) to world
// points and back. Tests aim the pointer with it the way a player looks at the screen.
#include <algorithm>

#include "platform/core/Vec2.hpp"
#include "platform/render/Camera.hpp"

namespace view {

struct ViewBox {
    bc::Vec2 lo, hi;
    bc::Vec2 toWorld(bc::Vec2 f) const { return {lo.x + (hi.x - lo.x) * f.x, hi.y - (hi.y - lo.y) * f.y}; }
    bc::Vec2 toFraction(bc::Vec2 w) const {
        return {(w.x - lo.x) / (hi.x - lo.x), (hi.y - w.y) / (hi.y - lo.y)};
    }
};

inline ViewBox mainView() {
    const auto c = bc::Camera::main()->viewCorners();
    ViewBox v{c[0], c[0]};
    for (bc::Vec2 p : c)
        v.lo = {std::min(v.lo.x, p.x), std::min(v.lo.y, p.y)},
        v.hi = {std::max(v.hi.x, p.x), std::max(v.hi.y, p.y)};
    return v;
}

}  // namespace view
