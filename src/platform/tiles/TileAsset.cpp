#include "platform/tiles/TileAsset.hpp"

#include <cmath>

#include "platform/core/DetMath.hpp"

namespace bc {

TilePolygon slopePolygon(float leftHeight, float rightHeight) {
    const Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Signed distance below the surface line y = hl + (hr - hl) x; inside when >= 0.
    auto below = [&](Vec2 p) { return leftHeight + (rightHeight - leftHeight) * p.x - p.y; };
    Vec2 pts[8];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = square[i], b = square[(i + 1) % 4];
        float da = below(a), db = below(b);
        if (da >= 0) pts[n++] = a;
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            Vec2 p = a + (b - a) * t;
            pts[n++] = p;
        }
    }
    // Corners meant to sit on the cell's edges must sit there exactly (tan 45 is not quite 1 in
    // floats), or a ray running along a grid line would touch them in one frame and not the other.
    auto snap = [](float v) { return std::fabs(v) < 1e-5f ? 0.f : (std::fabs(v - 1) < 1e-5f ? 1.f : v); };
    for (int i = 0; i < n; ++i) pts[i] = {snap(pts[i].x), snap(pts[i].y)};
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (m == 0 || !(pts[m - 1] == pts[i])) pts[m++] = pts[i];
    n = m;
    if (n > 1 && pts[n - 1] == pts[0]) --n;
    TilePolygon out;
    for (int i = 0; i < n && i < 5; ++i) out.points[out.count++] = pts[i];
    // Area below ~1/1000 of a cell is not worth a shape (Box2D rejects slivers).
    float area = 0;
    for (int i = 0; i < out.count; ++i) {
        Vec2 a = out.points[i], b = out.points[(i + 1) % out.count];
        area += a.x * b.y - b.x * a.y;
    }
    if (out.count < 3 || area * 0.5f < 1e-3f) out.count = 0;
    return out;
}

TileAsset makeSlopeTile(std::string name, std::string sprite, float degrees, float start) {
    TileAsset a;
    a.name = std::move(name);
    a.sprite = std::move(sprite);
    a.shape = TileShape::Slope;
    a.leftHeight = start;
    a.rightHeight = start + detmath::tan(degrees * 3.14159265358979f / 180.f);
    return a;
}

}  // namespace bc
