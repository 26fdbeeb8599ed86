#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/Material.hpp"

namespace bc {

// A strip through world-space points. Starts with two points, as strips that never set their count
// rely on; a count of 0 hides it.
class LineRenderer : public Component {
  public:
    float startWidth = 1, endWidth = 1;
    Color startColor, endColor;
    int sortingOrder = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::string materialName;  // the shared material by name, from scene data

    LineRenderer() = default;
    // A copy gets its own material instance (same values), never the original's.
    LineRenderer(const LineRenderer& o);

    int positionCount() const { return int(m_points.size()); }
    void setPositionCount(int n);
    // Out-of-range indices are ignored with one log line.
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    void setPositions(const std::vector<Vec3>& points) { m_points = points; }

    // The shared material (the one named by materialName unless replaced).
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This strip's private copy, made from the shared one on first use.
    Material& material();

    // Nothing when the whole strip, at its widest, lies outside the view's rectangle.
    void draw(DrawList& list, const Sprite* white, Vec2 viewMin, Vec2 viewMax) const;

  private:
    std::vector<Vec3> m_points{{0, 0, 0}, {0, 0, 1}};
    std::shared_ptr<Material> m_shared;
    std::shared_ptr<Material> m_instance;
    bool m_warned = false;
};

}  // namespace bc
