#pragma once
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"

namespace bc {

enum class LineTextureMode { Stretch, Tile };

struct LineStripDef {
    std::vector<Vec3> points;  // world space
    float startWidth = 1, endWidth = 1;
    Color startColor, endColor;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    const Material* material = nullptr;  // "_MainTex", its texture scale and "_MainColor"
    int order = 0;
    uint64_t seq = 0;
};

// The least cosine of half a joint's bend the mitre widens for: a strip's edge stays within its
// half width divided by this of its points.
constexpr float kMinMitreCos = 0.35f;

// A strip of quads along the points, mitred at the joints. Stretch maps the texture once over the
// whole length; Tile repeats it once per world unit. The texture scale multiplies both (a negative
// y flips it). Fewer than two points draw nothing.
void appendLineStrip(DrawList& list, const LineStripDef& def, const Sprite* fallbackTexture);

}  // namespace bc
