/*
 * Turns one placed mesh into a keyed triangle batch in a DrawList. Indices are filtered first,
 * because the list is told their final number when it hands out room for the vertices. World
 * positions, UVs and tinted colours then go straight into that room, one entry per mesh vertex in
 * mesh order, so the kept indices need no renumbering.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DetMath.hpp"

namespace bc {

namespace {
uint16_t toUnit16(float v) {
    return uint16_t(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f));
}
}  // namespace

void appendMesh(DrawList& list, const MeshDraw& d, const Sprite* fallback) {
    if (!d.mesh || d.mesh->vertices.empty() || d.mesh->triangles.size() < 3) return;
    const Mesh& m = *d.mesh;
    const Sprite* tex = d.material ? d.material->texture("_MainTex") : nullptr;
    if (!tex) tex = fallback;
    Vec2 scale = d.material ? d.material->textureScale("_MainTex") : Vec2{1, 1};
    Vec2 offset = d.material ? d.material->textureOffset("_MainTex") : Vec2{0, 0};
    Color tint = d.material ? d.material->tint() : Color::white();

    std::vector<uint32_t> idx;
    idx.reserve(m.triangles.size());
    const int count = int(m.vertices.size());
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        idx.insert(idx.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
    DrawKey key{d.order, d.position.z, d.seq, tex ? tex->texture : TextureHandle{},
                d.material ? d.material->blend : BlendMode::Alpha};
    Vertex* v = list.addTriangles(key, uint32_t(count), idx.data(), uint32_t(idx.size()));

    uint16_t rect[4] = {0, 0, 0, 0};
    bool flippedV = false;
    if (tex) {
        rect[0] = toUnit16(std::min(tex->u0, tex->u1));
        rect[1] = toUnit16(std::min(tex->v0, tex->v1));
        // At least 1, so even a tiny sprite region differs from the all-zero rectangle that goes
        // out when there is no texture.
        rect[2] = std::max<uint16_t>(1, toUnit16(std::fabs(tex->u1 - tex->u0)));
        rect[3] = std::max<uint16_t>(1, toUnit16(std::fabs(tex->v1 - tex->v0)));
        flippedV = tex->v1 < tex->v0;
    }
    float rad = d.rotationDeg * 3.14159265358979f / 180.f;
    Vec2 ax{detmath::cos(rad) * d.scale.x, detmath::sin(rad) * d.scale.x},
        ay{-detmath::sin(rad) * d.scale.y, detmath::cos(rad) * d.scale.y};
    // One non-zero axis replaces both, so callers set the two together: an axis left at zero
    // flattens the mesh.
    if (!(d.axisX == Vec2{}) || !(d.axisY == Vec2{})) {
        ax = d.axisX;
        ay = d.axisY;
    }
    Color packedFrom;
    uint32_t col = 0;
    bool packed = false;
    for (int i = 0; i < count; ++i) {
        Vec3 p = m.vertices[size_t(i)];
        Vec2 world = Vec2{d.position.x, d.position.y} + ax * p.x + ay * p.y;
        Vec2 uv = size_t(i) < m.uv.size() ? m.uv[size_t(i)] : Vec2{};
        // Mesh UVs have v = 0 at the bottom; the atlas has its top row first.
        float u = uv.x * scale.x + offset.x, vv = uv.y * scale.y + offset.y;
        // A sprite with v1 below v0 already runs upwards and is left alone. Otherwise a v of 0.25
        // becomes 0.75, after scale and offset are applied.
        if (!flippedV) vv = 1 - vv;
        Color c = size_t(i) < m.colors.size() ? m.colors[size_t(i)] : Color::white();
        // Neighbouring vertices mostly share their colour (a mesh without colours is all white).
        if (!packed || !(c == packedFrom)) {
            packedFrom = c;
            col = packColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
            packed = true;
        }
        v[i] = {world.x, world.y, u, vv, {rect[0], rect[1], rect[2], rect[3]}, col};
    }
}

}  // namespace bc
