/*
 * Turns an orthographic view's position, size, aspect and tilt into axes, corners, bounds, a clip
 * matrix and conversions between pixels, viewport fractions and world points. Everything rests on
 * right() and up(), two perpendicular unit vectors, so a dot product with them undoes the tilt and
 * no inverse matrix is needed. The two snapping functions count in target pixels of 2 * size /
 * height world units.
 */
#include "platform/render/CameraView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DetMath.hpp"

namespace bc {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

Vec2 CameraView::right() const {
    float r = rotationDeg * kDegToRad;
    return {detmath::cos(r), detmath::sin(r)};
}

Vec2 CameraView::up() const {
    float r = rotationDeg * kDegToRad;
    return {-detmath::sin(r), detmath::cos(r)};
}

std::array<Vec2, 4> CameraView::corners() const {
    Vec2 r = right() * halfWidth(), u = up() * size;
    return {position - r - u, position - r + u, position + r + u, position + r - u};
}

void CameraView::bounds(Vec2& min, Vec2& max) const {
    auto c = corners();
    min = max = c[0];
    for (const Vec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

Vec2 CameraView::viewportToWorld(Vec2 v) const {
    return position + right() * ((v.x * 2 - 1) * halfWidth()) + up() * ((v.y * 2 - 1) * size);
}

Vec2 CameraView::worldToViewport(Vec2 w) const {
    Vec2 d = w - position;
    // A view without extent divides by 1 instead, so the result stays finite.
    float hw = halfWidth() > 0 ? halfWidth() : 1, hh = size > 0 ? size : 1;
    return {(Vec2::dot(d, right()) / hw + 1) * 0.5f, (Vec2::dot(d, up()) / hh + 1) * 0.5f};
}

Vec2 CameraView::screenToWorld(Vec2 px, Vec2 screen) const {
    // Without a picture to measure against, the answer is the centre of the view.
    if (screen.x <= 0 || screen.y <= 0) return position;
    return viewportToWorld({px.x / screen.x, px.y / screen.y});
}

std::array<float, 6> CameraView::clipMatrix() const {
    Vec2 r = right(), u = up();
    float sx = halfWidth() > 0 ? 1 / halfWidth() : 1, sy = size > 0 ? 1 / size : 1;
    // clip.x = dot(p - pos, r) * sx ; clip.y = dot(p - pos, u) * sy
    return {
        r.x * sx, u.x * sy, r.y * sx, u.y * sy, -Vec2::dot(position, r) * sx, -Vec2::dot(position, u) * sy};
}

CameraView CameraView::snappedToPixels(int targetHeight) const {
    if (targetHeight <= 0 || size <= 0) return *this;
    float pw = 2 * size / targetHeight;
    Vec2 r = right(), u = up();
    // The world origin's distance from the view centre in pixels. With 0.0625 units per pixel and
    // position.x = 1.02, ox is -16.32; rounding to -16 moves the view by 0.02 to x = 1.00.
    float ox = -Vec2::dot(position, r) / pw, oy = -Vec2::dot(position, u) / pw;
    CameraView v = *this;
    v.position = position - r * ((std::round(ox) - ox) * pw) - u * ((std::round(oy) - oy) * pw);
    return v;
}

Vec2 CameraView::snapPoint(Vec2 world, int targetWidth, int targetHeight) const {
    if (targetHeight <= 0 || size <= 0) return world;
    float pw = 2 * size / targetHeight;
    Vec2 r = right(), u = up();
    Vec2 d = world - position;
    // Counted from the picture's bottom-left corner, because the centre of an odd size lies
    // mid-pixel: at width 481 the centre is 240.5 and snaps to 241.
    float px = Vec2::dot(d, r) / pw + targetWidth * 0.5f, py = Vec2::dot(d, u) / pw + targetHeight * 0.5f;
    px = std::round(px) - targetWidth * 0.5f;
    py = std::round(py) - targetHeight * 0.5f;
    return position + r * (px * pw) + u * (py * pw);
}

}  // namespace bc
