#pragma once
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"

namespace bc {

// Vertices in the owner's local space, uploaded whole. Colours are optional (white).
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    std::vector<Color> colors;
    void clear() { vertices.clear(), uv.clear(), triangles.clear(), colors.clear(); }
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Vec3 position;
    float rotationDeg = 0;
    Vec2 scale{1, 1};
    // When set, replace rotation and scale (see SpriteDraw).
    Vec2 axisX, axisY;
    int order = 0;
    uint64_t seq = 0;
};

// UVs address the material's "_MainTex" sprite (0..1 over the sprite, repeating beyond it, scaled by
// its texture scale). Triangles with an index outside the vertices are dropped.
void appendMesh(DrawList& list, const MeshDraw& draw, const Sprite* fallbackTexture);

}  // namespace bc
