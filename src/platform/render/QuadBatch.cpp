/*
 * Keeps quads in fixed slots of flat arrays: quad n owns vertices and UVs from 4n and indices from
 * 6n. Setters ignore a slot outside the capacity and flag the array they touch, and upload()
 * copies flagged arrays whole.
 */
#include "platform/render/QuadBatch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DetMath.hpp"

namespace bc {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec3 turned(Vec3 v, float deg) {
    const float a = deg * kDegToRad, c = detmath::cos(a), s = detmath::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// A negative capacity counts as zero. The vectors are sized from m_capacity, so it must stay
// declared before them.
QuadBatch::QuadBatch(int capacity)
    : m_capacity(std::max(0, capacity)),
      m_vertices(size_t(m_capacity) * 4),
      m_uv(size_t(m_capacity) * 4),
      m_triangles(size_t(m_capacity) * 6) {}

void QuadBatch::setCorners(int quad, Vec3 c, float deg, Vec3 halfSize, bool rectangle) {
    if (!valid(quad)) return;
    Vec3* v = &m_vertices[size_t(quad) * 4];
    const float w = halfSize.x, h = halfSize.y;
    if (rectangle) {
        v[0] = c + turned({-w, -h, 0}, deg);
        v[1] = c + turned({-w, h, 0}, deg);
        v[2] = c + turned({w, h, 0}, deg);
        v[3] = c + turned({w, -h, 0}, deg);
    } else {
        // At deg 0 a half-size of (1, 1) gives (-1, -1), (-1, 1), (1, 1) and (1, -1), the same
        // corner order as the rectangle.
        v[0] = c + turned(halfSize, deg - 180);
        v[1] = c + turned(halfSize, deg - 270);
        v[2] = c + turned(halfSize, deg);
        v[3] = c + turned(halfSize, deg - 90);
    }
    m_dirtyVertices = true;
}

void QuadBatch::clearCorners(int quad) {
    if (!valid(quad)) return;
    // Four equal corners enclose no area, so the quad vanishes while its UVs and indices stay
    // ready for the next setCorners().
    std::fill_n(&m_vertices[size_t(quad) * 4], 4, Vec3{0, 0, 0});
    m_dirtyVertices = true;
}

void QuadBatch::setUV(int quad, Vec2 uv00, Vec2 uv11) {
    if (!valid(quad)) return;
    Vec2* u = &m_uv[size_t(quad) * 4];
    u[0] = {uv00.x, uv00.y};
    u[1] = {uv00.x, uv11.y};
    u[2] = {uv11.x, uv11.y};
    u[3] = {uv11.x, uv00.y};
    m_dirtyUV = true;
}

void QuadBatch::setTriangles(int quad) {
    if (!valid(quad)) return;
    const int v = quad * 4;
    int* t = &m_triangles[size_t(quad) * 6];
    // Quad 2 gets 8, 9, 10 and 8, 10, 11: two triangles sharing the diagonal from corner 0 to
    // corner 2.
    t[0] = v, t[1] = v + 1, t[2] = v + 2, t[3] = v, t[4] = v + 2, t[5] = v + 3;
    m_dirtyTriangles = true;
}

int QuadBatch::upload(Mesh& mesh) {
    int n = 0;
    if (m_dirtyVertices) mesh.vertices = m_vertices, m_dirtyVertices = false, ++n;
    if (m_dirtyUV) mesh.uv = m_uv, m_dirtyUV = false, ++n;
    if (m_dirtyTriangles) mesh.triangles = m_triangles, m_dirtyTriangles = false, ++n;
    return n;
}

}  // namespace bc
