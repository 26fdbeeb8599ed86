/*
 * Collects one camera's triangles as shared vertex and index arrays plus one item per added piece,
 * which holds its sort key and its range of indices. Sprites become quads and go through
 * addQuads(), while free-form geometry goes through addTriangles(); both store indices that
 * already count from the start of the whole vertex array. Nothing is sorted while pieces are
 * added: drawOrder() works out the sequence on request and leaves the arrays as they are.
 */
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/DetMath.hpp"

namespace bc {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// lround of the clamped value times 255, without the library call: every vertex of a frame packs
// a colour. The product is rounded to float as before; adding the half in double is exact, so
// halves still round up.
uint8_t toByte(float v) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(v > 0.f)) return 0;
    if (v >= 1.f) return 255;
    const float scaled = v * 255.f;
    return uint8_t(int(double(scaled) + 0.5));
}
}  // namespace

uint32_t packColor(Color c) {
    return uint32_t(toByte(c.r)) | uint32_t(toByte(c.g)) << 8 | uint32_t(toByte(c.b)) << 16 |
           uint32_t(toByte(c.a)) << 24;
}

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_items.clear();
    // Numbering restarts at 1 because 0 marks a key that still needs a number.
    m_nextSeq = 1;
}

void DrawList::setPixelSnap(const CameraView& view, int w, int h) {
    m_snap = w > 0 && h > 0;
    m_snapView = view;
    m_snapW = w;
    m_snapH = h;
}

// A number the caller supplies is kept and does not advance the counter; both kinds are compared
// with each other in drawOrder().
DrawKey DrawList::numbered(const DrawKey& key) {
    DrawKey k = key;
    if (k.seq == 0) k.seq = m_nextSeq++;
    return k;
}

// The returned pointer lasts only until the vertex array grows again or is cleared, so the caller
// must fill the vertices before adding anything else.
Vertex* DrawList::addTriangles(const DrawKey& key, uint32_t vertexCount, const uint32_t* indices,
                               uint32_t indexCount) {
    uint32_t base = uint32_t(m_vertices.size());
    m_vertices.resize(base + vertexCount);
    DrawItem item{numbered(key), uint32_t(m_indices.size()), 0};
    for (uint32_t i = 0; i < indexCount; ++i) {
        // A bad index would read another piece's vertices or past the end; drop the triangle instead.
        if (indices[i] >= vertexCount) continue;
        m_indices.push_back(base + indices[i]);
    }
    // Keep whole triangles only.
    uint32_t added = uint32_t(m_indices.size()) - item.firstIndex;
    m_indices.resize(item.firstIndex + added / 3 * 3);
    item.indexCount = added / 3 * 3;
    // With no triangle left there is no item to draw, but the vertices stay, so the caller may
    // still write through the returned pointer.
    if (item.indexCount > 0) m_items.push_back(item);
    return m_vertices.data() + base;
}

void DrawList::addMesh(const DrawKey& key, const std::vector<Vertex>& vertices,
                       const std::vector<uint32_t>& indices) {
    Vertex* v = addTriangles(key, uint32_t(vertices.size()), indices.data(), uint32_t(indices.size()));
    std::copy(vertices.begin(), vertices.end(), v);
}

void DrawList::addQuads(const DrawKey& key, const Vertex* vertices, uint32_t quadCount) {
    // Returns before a sequence number is spent or an empty item is stored.
    if (quadCount == 0) return;
    uint32_t base = uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + quadCount * 4);
    DrawItem item{numbered(key), uint32_t(m_indices.size()), quadCount * 6};
    m_indices.reserve(m_indices.size() + quadCount * 6);
    // With base 8, the second quad's last corner becomes index 8 + 1 * 4 + 3 = 15.
    for (uint32_t q = 0; q < quadCount; ++q)
        for (uint32_t i : kQuadIndices) m_indices.push_back(base + q * 4 + i);
    m_items.push_back(item);
}

void DrawList::addQuad(const DrawKey& key, Vec2 mn, Vec2 mx, float u0, float v0, float u1, float v1,
                       Color c) {
    uint32_t col = packColor(c);
    Vertex q[4];
    // The bottom corners take v1 and the top ones v0, so v grows downwards in the picture.
    q[0] = {mn.x, mn.y, u0, v1, {}, col};
    q[1] = {mn.x, mx.y, u0, v0, {}, col};
    q[2] = {mx.x, mx.y, u1, v0, {}, col};
    q[3] = {mx.x, mn.y, u1, v1, {}, col};
    addQuads(key, q, 1);
}

void DrawList::addSprite(const SpriteDraw& s) {
    if (!s.sprite || s.color.a <= 0) return;
    const Sprite& sp = *s.sprite;
    // One non-zero axis is enough to count as set. Rotation and scale are then both ignored, since
    // the axes carry them in their direction and length.
    bool axes = !(s.axisX == Vec2{}) || !(s.axisY == Vec2{});
    float w = sp.worldWidth() * (axes ? 1.f : s.scale.x) * (s.flipX ? -1.f : 1.f);
    float h = sp.worldHeight() * (axes ? 1.f : s.scale.y) * (s.flipY ? -1.f : 1.f);
    // Edges are measured from the pivot, so a negative width mirrors the sprite about it: pivot
    // 0.25 and width 2 give -0.5 to 1.5, flipped 0.5 to -1.5.
    float l = -sp.pivot.x * w, r = (1 - sp.pivot.x) * w, b = -sp.pivot.y * h, t = (1 - sp.pivot.y) * h;
    Vec2 p{s.position.x, s.position.y};
    // Only the pivot is snapped; the corners are offsets from it, so the sprite keeps its exact
    // size.
    if (m_snap) p = m_snapView.snapPoint(p, m_snapW, m_snapH);
    Vec2 ax{1, 0}, ay{0, 1};
    if (axes) {
        ax = s.axisX;
        ay = s.axisY;
    } else if (s.rotationDeg != 0) {
        float c = detmath::cos(s.rotationDeg * kDegToRad), sn = detmath::sin(s.rotationDeg * kDegToRad);
        ax = {c, sn};
        ay = {-sn, c};
    }
    auto at = [&](float x, float y) { return p + ax * x + ay * y; };
    uint32_t col = packColor(s.color);
    Vec2 bl = at(l, b), tl = at(l, t), tr = at(r, t), br = at(r, b);
    Vertex q[4];
    q[0] = {bl.x, bl.y, sp.u0, sp.v1, {}, col};
    q[1] = {tl.x, tl.y, sp.u0, sp.v0, {}, col};
    q[2] = {tr.x, tr.y, sp.u1, sp.v0, {}, col};
    q[3] = {br.x, br.y, sp.u1, sp.v1, {}, col};
    DrawKey key{s.order, s.position.z, s.seq, sp.texture, s.blend};
    addQuads(key, q, 1);
}

void DrawList::addPixelSprite(const Sprite* sprite, Vec2 p, Color color, int order, float pixelScale,
                              bool flipX) {
    if (!sprite) return;
    SpriteDraw d;
    d.sprite = sprite;
    d.position = {p.x, p.y, 0};
    d.scale = {sprite->pixelsPerUnit * pixelScale, sprite->pixelsPerUnit * pixelScale};
    d.color = color;
    d.order = order;
    d.flipX = flipX;
    // Taking the common path means that pixel snapping, if set, applies here too.
    addSprite(d);
}

std::vector<uint32_t> DrawList::drawOrder() const {
    std::vector<uint32_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0u);
    // Sorts indices rather than items. Stability matters where callers repeat a sequence number:
    // such pieces keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const DrawKey& ka = m_items[a].key;
        const DrawKey& kb = m_items[b].key;
        if (ka.order != kb.order) return ka.order < kb.order;
        if (ka.z != kb.z) return ka.z > kb.z;
        return ka.seq < kb.seq;
    });
    return order;
}

}  // namespace bc
