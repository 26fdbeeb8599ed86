/*
 * Draws sprites and whole textures as quads in the UI picture. UiImage and RawImage each choose a
 * texture and take their placed rectangle, then drawUiQuad mirrors it, cuts it to the mask and
 * queues it under the canvas's order. Animation clips reach the same fields through writers
 * registered at static initialisation, so a changed sprite name or alpha shows at the next draw.
 */
#include <algorithm>

#include "platform/anim/AnimationTargets.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RawImage.hpp"
#include "platform/ui/UiDraw.hpp"
#include "platform/ui/UiImage.hpp"

namespace bc {

BC_COMPONENT(UiImage) {
    t.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("raycastTarget", &UiImage::raycastTarget);
}

BC_COMPONENT(RawImage) {
    t.field("color", &RawImage::color).field("raycastTarget", &RawImage::raycastTarget);
}

namespace {
// The value is unused; initialising it is what runs the registrations.
const bool g_writers = [] {
    AnimationTargets::addSpriteWriter([](GameObject& o, const std::string& s) {
        if (auto* im = o.getComponent<UiImage>()) im->sprite = s;
    });
    AnimationTargets::addAlphaWriter([](GameObject& o, float a) {
        // Sets the alpha of every graphic on the object itself, not of those on its children.
        for (auto* g : o.getComponents<UiGraphic>()) g->color.a = a;
    });
    return true;
}();
}  // namespace

void drawUiQuad(const UiDrawContext& ctx, const Sprite& s, Vec2 min, Vec2 max, Color c, bool flipX,
                bool flipY) {
    if (!ctx.list) return;
    float u0 = s.u0, u1 = s.u1, v0 = s.v0, v1 = s.v1;  // v0: the top row
    // Swapping before the clipping keeps u0 at the quad's min.x side, so the cut below works the
    // same for mirrored sprites.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    if (ctx.clip) {
        // Cut the quad and its texture coordinates to the mask.
        Vec2 cmin{std::max(min.x, ctx.clipMin.x), std::max(min.y, ctx.clipMin.y)};
        Vec2 cmax{std::min(max.x, ctx.clipMax.x), std::min(max.y, ctx.clipMax.y)};
        // Nothing is left inside the mask. Past this check the original width and height are above
        // zero, so the divisions below are sound.
        if (cmin.x >= cmax.x || cmin.y >= cmax.y) return;
        float w = max.x - min.x, h = max.y - min.y;
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        float nu0 = lerp(u0, u1, (cmin.x - min.x) / w), nu1 = lerp(u0, u1, (cmax.x - min.x) / w);
        // Canvas y grows upwards while v0 is the top row, so min.y pairs with v1. For a quad from
        // y 0 to 10 cut at 5, with v0 = 0 and v1 = 1, the upper half remains: v1 becomes 0.5 and
        // v0 stays 0.
        float nv1 = lerp(v1, v0, (cmin.y - min.y) / h), nv0 = lerp(v1, v0, (cmax.y - min.y) / h);
        u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
        min = cmin;
        max = cmax;
    }
    Vec2 a = ctx.canvas->toPicture(min, ctx.pictureSize);
    Vec2 b = ctx.canvas->toPicture(max, ctx.pictureSize);
    DrawKey key;
    key.order = ctx.order;
    key.texture = s.texture;
    ctx.list->addQuad(key, a, b, u0, v0, u1, v1, c);
}

void UiImage::draw(const UiDrawContext& ctx) const {
    UiRect* r = rect();
    if (!r) return;
    SpriteAtlas& atlas = SpriteAtlas::shared();
    const Sprite* s = sprite.empty() ? atlas.white() : atlas.get(sprite);
    if (!s) return;
    UiRect::Placed p = r->placed();
    drawUiQuad(ctx, *s, p.min, p.max, color, p.flipX, p.flipY);
}

void RawImage::draw(const UiDrawContext& ctx) const {
    UiRect* r = rect();
    // Without a renderer the render texture has no handle to give, so the plain texture is used,
    // and nothing is drawn if that is invalid too.
    TextureHandle h = renderTexture && ctx.renderer ? renderTexture->handle(*ctx.renderer) : texture;
    if (!r || !h.valid()) return;
    Sprite s = Sprite::wholeTexture(h, 1, 1, bottomRowFirst);
    UiRect::Placed p = r->placed();
    drawUiQuad(ctx, s, p.min, p.max, color, p.flipX, p.flipY);
}

}  // namespace bc
