/*
 * Keeps the series' points and turns them into quads inside the chart's rectangle: one per line
 * segment, one per symbol. Points go in through addData and updateData, and draw passes each one
 * through placePoint, which rescans all the data with bounds. No fitted range is stored, so an
 * edited point moves the axes at the next draw, and drawing cost grows with the square of the
 * point count.
 */
#include "platform/ui/LineChart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiDraw.hpp"

namespace bc {

BC_COMPONENT(LineChart) {
    t.field("color", &LineChart::color).field("raycastTarget", &LineChart::raycastTarget);
}

int LineChart::addSeries() {
    m_series.emplace_back();
    return int(m_series.size()) - 1;
}

// The pointer leads into m_series, so a later addSeries or removeAllData can leave it dangling;
// fetch it again after either.
LineChart::Series* LineChart::series(int i) {
    if (i >= 0 && i < int(m_series.size())) return &m_series[size_t(i)];
    logWarn("line chart \"" + gameObject().name() + "\": no series " + std::to_string(i));
    return nullptr;
}

bool LineChart::addData(int s, float x, float y) {
    Series* se = series(s);
    if (!se) return false;
    se->points.push_back({x, y});
    return true;
}

bool LineChart::updateData(int s, int index, float y) {
    Series* se = series(s);
    if (!se) return false;
    if (index < 0 || index >= int(se->points.size())) {
        logWarn("line chart \"" + gameObject().name() + "\": series " + std::to_string(s) + " has no point " +
                std::to_string(index));
        return false;
    }
    se->points[size_t(index)].y = y;
    return true;
}

// Hidden series count as well, so toggling visible does not move the axes. Points with an infinite
// or NaN coordinate are left out.
void LineChart::bounds(Vec2& mn, Vec2& mx) const {
    float inf = std::numeric_limits<float>::infinity();
    mn = {inf, inf};
    mx = {-inf, -inf};
    for (auto& s : m_series)
        for (Vec2 p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
    // Without a finite point the minimum is still +infinity and the maximum -infinity; the range
    // then collapses to zero.
    if (mn.x > mx.x) mn = mx = {0, 0};
    // Values from 10 to 30 give a pad of 2 and an axis from 8 to 32. A flat series at 50 gets 5
    // (45 to 55), one at 0 gets 1 (-1 to 1), so placePoint has a height to divide by.
    float pad = (mx.y - mn.y) * 0.1f;
    if (pad <= 0) pad = std::max(std::fabs(mx.y) * 0.1f, 1.f);
    mn.y -= pad;
    mx.y += pad;
}

Vec2 LineChart::placePoint(Vec2 v) const {
    UiRect* r = rect();
    if (!r) return {};
    UiRect::Placed p = r->placed();
    Vec2 mn, mx;
    bounds(mn, mx);
    // When all points share one x there is no width to divide by, and they go to the middle.
    float fx = mx.x > mn.x ? (v.x - mn.x) / (mx.x - mn.x) : 0.5f;
    float fy = (v.y - mn.y) / (mx.y - mn.y);
    return {p.min.x + fx * (p.max.x - p.min.x), p.min.y + fy * (p.max.y - p.min.y)};
}

void LineChart::draw(const UiDrawContext& ctx) const {
    if (!ctx.list || !rect()) return;
    const Sprite* white = SpriteAtlas::shared().white();
    if (!white) return;
    // The middle of the white sprite keeps texture filtering away from its neighbours in the
    // atlas.
    float u = (white->u0 + white->u1) / 2, v = (white->v0 + white->v1) / 2;
    float k = ctx.canvas->scaleFor(ctx.pictureSize);
    DrawKey key;
    key.order = ctx.order;
    key.texture = white->texture;
    static const uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (auto& s : m_series) {
        if (!s.visible) continue;
        Color c = {s.lineColor.r * color.r, s.lineColor.g * color.g, s.lineColor.b * color.b,
                   s.lineColor.a * color.a};
        uint32_t packed = packColor(c);
        // Starts at 1 because a segment needs a previous point: a single point gets a symbol but
        // no line.
        for (size_t i = 1; i < s.points.size(); ++i) {
            Vec2 a = ctx.canvas->toPicture(placePoint(s.points[i - 1]), ctx.pictureSize);
            Vec2 b = ctx.canvas->toPicture(placePoint(s.points[i]), ctx.pictureSize);
            Vec2 d = (b - a).normalized();
            // The direction turned by 90 degrees, as long as half the line's width in picture
            // units. A segment along (0.6, 0.8) has its corners offset along (-0.8, 0.6) to either
            // side.
            Vec2 n = Vec2{-d.y, d.x} * (s.lineWidth * k * 0.5f);
            Vertex* q = ctx.list->addTriangles(key, 4, kQuad, 6);
            Vec2 corners[4] = {a - n, a + n, b + n, b - n};
            for (int j = 0; j < 4; ++j) q[j] = {corners[j].x, corners[j].y, u, v, {}, packed};
        }
        if (!s.showSymbols) continue;
        for (Vec2 pt : s.points) {
            Vec2 cp = placePoint(pt);
            Vec2 h{s.symbolSize / 2, s.symbolSize / 2};
            drawUiQuad(ctx, *white, cp - h, cp + h, c);
        }
    }
}

}  // namespace bc
