#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/Sprite.hpp"

namespace bc {

enum class BlendMode : uint8_t { Alpha, Additive };

// The one vertex format of every batch. When rect is non-zero the texture coordinate repeats inside
// that rectangle of the texture (tiled strips and tiling from an atlas).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint16_t rect[4] = {0, 0, 0, 0};  // u0, v0, width, height as fractions of 65535
    uint32_t color = 0xffffffff;      // RGBA8, r in the lowest byte
};

uint32_t packColor(Color c);

// Where a piece sits in the drawing order: sorting order, then larger z behind, then creation order.
struct DrawKey {
    int order = 0;
    float z = 0;
    uint64_t seq = 0;  // 0: the list numbers it in the order it was added
    TextureHandle texture;
    BlendMode blend = BlendMode::Alpha;
};

struct DrawItem {
    DrawKey key;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Vec3 position;
    float rotationDeg = 0;
    Vec2 scale{1, 1};
    // When set, the world directions of the sprite's local x and y units replace rotation and
    // scale: the flat picture of a full 3D transform (a turn of 180 degrees about y mirrors it).
    Vec2 axisX, axisY;
    Color color;
    bool flipX = false, flipY = false;
    int order = 0;
    uint64_t seq = 0;
    BlendMode blend = BlendMode::Alpha;
};

// A flat list of triangles for one camera, in world space. The renderer sorts it and merges runs that
// share texture and blend into single draw calls.
class DrawList {
  public:
    void clear();
    // Sprite pivots snap to whole pixels of this view (set by whoever knows the target size).
    void setPixelSnap(const CameraView& view, int targetWidth, int targetHeight);
    void disablePixelSnap() { m_snap = false; }

    void addSprite(const SpriteDraw& s);
    // For screen-space layers measured in pixels: the sprite's pivot at pixel position p, each
    // texel pixelScale pixels wide.
    void addPixelSprite(const Sprite* sprite, Vec2 p, Color color = Color::white(), int order = 0,
                        float pixelScale = 1, bool flipX = false);
    // An axis-aligned rectangle of a sprite or a plain texture (corners in world space).
    void addQuad(const DrawKey& key, Vec2 min, Vec2 max, float u0, float v0, float u1, float v1, Color c);
    // Reserves vertexCount vertices and copies indices relative to the first of them; returns the
    // vertices for the caller to fill.
    Vertex* addTriangles(const DrawKey& key, uint32_t vertexCount, const uint32_t* indices,
                         uint32_t indexCount);
    void addMesh(const DrawKey& key, const std::vector<Vertex>& vertices,
                 const std::vector<uint32_t>& indices);
    // Quads: each four vertices (bottom-left, top-left, top-right, bottom-right) make two triangles.
    void addQuads(const DrawKey& key, const Vertex* vertices, uint32_t quadCount);

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    const std::vector<DrawItem>& items() const { return m_items; }
    // Item indices in drawing order.
    std::vector<uint32_t> drawOrder() const;

  private:
    DrawKey numbered(const DrawKey& key);

    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<DrawItem> m_items;
    uint64_t m_nextSeq = 1;
    bool m_snap = false;
    CameraView m_snapView;
    int m_snapW = 0, m_snapH = 0;
};

}  // namespace bc
