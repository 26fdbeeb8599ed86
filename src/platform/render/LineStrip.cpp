/*
 * Builds a textured, coloured ribbon of quads along a polyline and adds it to a DrawList. It first
 * measures the length at each point, then reserves vertices and indices under one sort key, and
 * last fills the vertices in place. A missing material falls back to the given sprite, unit
 * texture scale, no offset and a white tint. Geometry uses only x and y; z affects sorting alone.
 */
#include "platform/render/LineStrip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.hpp"

namespace bc {

namespace {
uint16_t toUnit16(float v) {
    return uint16_t(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f));
}
}  // namespace

void appendLineStrip(DrawList& list, const LineStripDef& def, const Sprite* fallback) {
    const size_t n = def.points.size();
    if (n < 2) return;
    const Sprite* tex = def.material ? def.material->texture("_MainTex") : nullptr;
    if (!tex) tex = fallback;
    Vec2 scale = def.material ? def.material->textureScale("_MainTex") : Vec2{1, 1};
    Vec2 offset = def.material ? def.material->textureOffset("_MainTex") : Vec2{0, 0};
    Color tint = def.material ? def.material->tint() : Color::white();

    // Running length to each point, in x and y only, so a step along z adds nothing.
    std::vector<float> dist(n, 0.f);
    for (size_t i = 1; i < n; ++i)
        dist[i] = dist[i - 1] + Vec2::distance(def.points[i].xy(), def.points[i - 1].xy());
    float total = dist[n - 1];

    std::vector<uint32_t> indices;
    indices.reserve((n - 1) * 6);
    // Point i owns vertices 2i (left) and 2i + 1 (right); the loop writing them must keep that
    // order. For i = 1 the two triangles are 2, 3, 5 and 2, 5, 4.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The strip sorts as one piece, at the mean z of its points.
    float z = 0;
    for (const Vec3& p : def.points) z += p.z;
    DrawKey key{def.order, z / float(n), def.seq, tex ? tex->texture : TextureHandle{},
                def.material ? def.material->blend : BlendMode::Alpha};
    Vertex* v = list.addTriangles(key, uint32_t(n * 2), indices.data(), uint32_t(indices.size()));

    // Lowest corner and size of the sprite's region in 16-bit units: u from 0.25 to 0.5 gives
    // 16384 and 16384. The size is at least 1 with a texture, so 0 occurs only without one.
    uint16_t rect[4] = {0, 0, 0, 0};
    if (tex) {
        rect[0] = toUnit16(std::min(tex->u0, tex->u1));
        rect[1] = toUnit16(std::min(tex->v0, tex->v1));
        rect[2] = std::max<uint16_t>(1, toUnit16(std::fabs(tex->u1 - tex->u0)));
        rect[3] = std::max<uint16_t>(1, toUnit16(std::fabs(tex->v1 - tex->v0)));
    }
    // The region keeps only the smaller v and a positive height, so a flipped sprite has to be
    // restored by swapping v below.
    bool flippedV = tex && tex->v1 < tex->v0;
    // One colour along the whole strip (an outline, say) is packed once.
    const bool oneColor = def.startColor == def.endColor;
    const uint32_t startCol = packColor({def.startColor.r * tint.r, def.startColor.g * tint.g,
                                         def.startColor.b * tint.b, def.startColor.a * tint.a});
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = def.points[i].xy();
        Vec2 dirIn = i > 0 ? (p - def.points[i - 1].xy()).normalized() : Vec2{};
        Vec2 dirOut = i + 1 < n ? (def.points[i + 1].xy() - p).normalized() : Vec2{};
        Vec2 dir = (dirIn + dirOut).normalized();
        // Without a usable bisector, take the outgoing direction, then the incoming one, then +x
        // when the point coincides with its neighbours.
        if (dir == Vec2{}) dir = dirOut == Vec2{} ? (dirIn == Vec2{} ? Vec2{1, 0} : dirIn) : dirOut;
        Vec2 normal{-dir.y, dir.x};
        // Mitre: keep the strip's width across a bend, limited so sharp turns do not spike.
        Vec2 segNormal = dirOut == Vec2{} ? Vec2{-dirIn.y, dirIn.x} : Vec2{-dirOut.y, dirOut.x};
        // In a right-angle bend the normals lie 45 degrees apart, so the cosine is about 0.707 and
        // a half width of 0.5 grows to about 0.707.
        float cosHalf = std::max(kMinMitreCos, std::fabs(Vec2::dot(normal, segNormal)));
        // When the points coincide in x and y the total is 0, so progress goes by index instead of
        // dividing by it.
        float t = total > 0 ? dist[i] / total : float(i) / float(n - 1);
        float half = lerp(def.startWidth, def.endWidth, t) * 0.5f / cosHalf;
        uint32_t col = startCol;
        if (!oneColor) {
            Color c = lerp(def.startColor, def.endColor, t);
            col = packColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
        float u = (def.textureMode == LineTextureMode::Tile ? dist[i] : t) * scale.x + offset.x;
        float vTop = offset.y, vBottom = scale.y + offset.y;
        if (flippedV) std::swap(vTop, vBottom);
        Vec2 left = p + normal * half, right = p - normal * half;
        v[i * 2] = {left.x, left.y, u, vTop, {rect[0], rect[1], rect[2], rect[3]}, col};
        v[i * 2 + 1] = {right.x, right.y, u, vBottom, {rect[0], rect[1], rect[2], rect[3]}, col};
    }
}

}  // namespace bc
