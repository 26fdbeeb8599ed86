/*
 * Resolves a sprite name to an atlas sprite and adds it to a draw list if it may touch the view.
 * The name is the registered field, and the pointer is a cache filled on first use, so a loaded
 * component needs no setup call before it draws.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteAtlas.hpp"

namespace bc {

BC_COMPONENT(SpriteRenderer) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("additive", &SpriteRenderer::additive);
}

void SpriteRenderer::setSprite(const Sprite* s) {
    sprite = s ? s->name : std::string();
    // The given pointer goes straight into the cache, so a sprite from outside the atlas, even one
    // with an empty name, is drawn without a lookup.
    m_resolved = s;
    m_resolvedName = sprite;
    m_hasResolved = true;
}

void SpriteRenderer::setSprite(const std::string& name) {
    sprite = name;
    m_hasResolved = false;
}

const Sprite* SpriteRenderer::currentSprite() const {
    // The name is compared as well because the field is public: writing to it directly is noticed
    // here at the next draw.
    if (!m_hasResolved || m_resolvedName != sprite) {
        m_resolved = sprite.empty() ? nullptr : SpriteAtlas::shared().get(sprite);
        m_resolvedName = sprite;
        m_hasResolved = true;
    }
    return m_resolved;
}

void SpriteRenderer::draw(DrawList& list, Vec2 viewMin, Vec2 viewMax) const {
    const Sprite* s = currentSprite();
    if (!s) return;
    const Transform& t = transform();
    SpriteDraw d;
    d.sprite = s;
    d.position = t.position();
    // The flat picture of the whole transform: parents, scale and turns about x and y included.
    Vec3 o = t.transformPoint({0, 0, 0});
    // Subtracting the transformed origin removes the translation and leaves the scaled, turned
    // axes.
    d.axisX = (t.transformPoint({1, 0, 0}) - o).xy();
    d.axisY = (t.transformPoint({0, 1, 0}) - o).xy();
    // A circle around the pivot that holds the whole picture, however it is turned.
    float reach = (s->worldWidth() + s->worldHeight()) * (d.axisX.length() + d.axisY.length());
    // A 16 x 16 px sprite at 16 px per unit and scale 1 has a reach of (1 + 1) * (1 + 1) = 4
    // units, generous enough for a pivot at any corner.
    if (d.position.x + reach < viewMin.x || d.position.x - reach > viewMax.x ||
        d.position.y + reach < viewMin.y || d.position.y - reach > viewMax.y)
        return;
    d.color = color;
    d.flipX = flipX;
    d.flipY = flipY;
    d.order = sortingOrder;
    d.seq = sequence();
    d.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    list.addSprite(d);
}

}  // namespace bc
