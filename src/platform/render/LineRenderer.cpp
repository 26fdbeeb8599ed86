/*
 * Keeps a list of points with widths, colours and a material, and turns them into a line strip in
 * a draw list when they may be in view. The material comes from a private instance if one was
 * made, else from the shared one set in code, else from the one looked up by name.
 */
#include "platform/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"

namespace bc {

BC_COMPONENT(LineRenderer) {
    t.field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("sortingOrder", &LineRenderer::sortingOrder)
        .field("textureMode", &LineRenderer::textureMode)
        .field("material", &LineRenderer::materialName);
}

// A private material is instanced again for the copy, while the shared one stays common to both.
// The m_warned flag isn't carried over.
LineRenderer::LineRenderer(const LineRenderer& o)
    : Component(o),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      startColor(o.startColor),
      endColor(o.endColor),
      sortingOrder(o.sortingOrder),
      textureMode(o.textureMode),
      materialName(o.materialName),
      m_points(o.m_points),
      m_shared(o.m_shared),
      m_instance(o.m_instance ? o.m_instance->instance() : nullptr) {}

void LineRenderer::setPositionCount(int n) {
    // Clamped to 0 to 65536, so -5 empties the line. Points already set survive growth, and added
    // ones start as Vec3{}.
    m_points.resize(size_t(std::clamp(n, 0, 1 << 16)));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= int(m_points.size())) {
        // Warns once per component, as a bad index set every frame would flood the log.
        if (!m_warned)
            logWarn("LineRenderer on \"" + gameObject().name() + "\": point " + std::to_string(index) +
                    " of " + std::to_string(m_points.size()) + " ignored");
        m_warned = true;
        return;
    }
    m_points[size_t(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < int(m_points.size()) ? m_points[size_t(index)] : Vec3{};
}

std::shared_ptr<Material> LineRenderer::sharedMaterial() const {
    if (m_shared) return m_shared;
    return materialName.empty() ? nullptr : Material::named(materialName);
}

void LineRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    m_shared = std::move(m);
    // The private instance came from the old material and would still win in draw. Dropping it can
    // invalidate references that material() returned earlier.
    m_instance.reset();
}

// The first call makes the private instance, so changes through it are kept apart from the shared
// material. From then on draw uses the instance.
Material& LineRenderer::material() {
    if (!m_instance) {
        auto shared = sharedMaterial();
        m_instance = shared ? shared->instance() : std::make_shared<Material>();
    }
    return *m_instance;
}

void LineRenderer::draw(DrawList& list, const Sprite* white, Vec2 viewMin, Vec2 viewMax) const {
    if (m_points.size() < 2) return;
    Vec2 lo = m_points[0].xy(), hi = lo;
    for (const Vec3& p : m_points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The strip reaches half its width past its points, more at a joint's mitre.
    const float reach = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f / kMinMitreCos;
    if (hi.x + reach < viewMin.x || lo.x - reach > viewMax.x || hi.y + reach < viewMin.y ||
        lo.y - reach > viewMax.y)
        return;
    LineStripDef d;
    d.points = m_points;
    d.startWidth = startWidth;
    d.endWidth = endWidth;
    d.startColor = startColor;
    d.endColor = endColor;
    d.textureMode = textureMode;
    // Holds the shared material until appendLineStrip returns, since d.material is only a raw
    // pointer.
    auto shared = m_instance ? nullptr : sharedMaterial();
    d.material = m_instance ? m_instance.get() : shared.get();
    d.order = sortingOrder;
    d.seq = sequence();
    appendLineStrip(list, d, white);
}

}  // namespace bc
