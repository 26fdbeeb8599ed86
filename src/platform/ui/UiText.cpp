/*
 * Turns label text into positioned glyph cells and draws them, for labels in a canvas rectangle
 * and for labels in the world. Both layouts decode and wrap the text, let placeLines set the cells
 * out in font pixels, then scale and shift them into canvas or world units. The draw methods then
 * only look up each glyph's sprite and size its quad. No layout is cached, so a changed text or
 * scale shows at the next draw.
 */
#include "platform/ui/UiText.hpp"

#include <algorithm>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/ui/PixelFont.hpp"
#include "platform/ui/UiDraw.hpp"

namespace bc {

BC_COMPONENT(UiText) {
    t.field("text", &UiText::text)
        .field("color", &UiText::color)
        .field("fontScale", &UiText::fontScale)
        .field("alignX", &UiText::alignX)
        .field("alignY", &UiText::alignY)
        .field("wrap", &UiText::wrap)
        .field("raycastTarget", &UiText::raycastTarget);
}

BC_COMPONENT(WorldText) {
    t.field("text", &WorldText::text)
        .field("color", &WorldText::color)
        .field("fontScale", &WorldText::fontScale)
        .field("sortingOrder", &WorldText::sortingOrder)
        .field("alignX", &WorldText::alignX);
}

namespace {
// Places lines in font pixels with the first line's top at y = 0 (rows go down).
std::vector<GlyphPlace> placeLines(const std::vector<std::u32string>& lines, float boxWidth, TextAlignX ax) {
    std::vector<GlyphPlace> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        float w = float(PixelFont::width(lines[l]));
        float x = ax == TextAlignX::Left     ? 0
                  : ax == TextAlignX::Center ? std::floor((boxWidth - w) / 2)
                                             : boxWidth - w;
        float y = -float(l) * PixelFont::kLineHeight - PixelFont::kGlyphHeight;
        for (size_t i = 0; i < lines[l].size(); ++i) {
            char32_t c = lines[l][i];
            // Spaces get no cell, but i still counts them, so the letters after them keep their
            // columns.
            if (c != U' ' && c != 0xA0) out.push_back({c, {x + float(i) * PixelFont::kAdvance, y}});
        }
    }
    return out;
}
float blockHeight(size_t lines) {
    return lines == 0 ? 0.f : float(lines - 1) * PixelFont::kLineHeight + PixelFont::kGlyphHeight;
}
}  // namespace

std::vector<std::u32string> UiText::lines() const {
    UiRect* r = rect();
    int scale = std::max(fontScale, 1);
    // The width is taken in font pixels: 50 canvas units at scale 3 leave 16. A limit of 0 means
    // no wrapping, so a wrapped label with no rectangle or a tiny one passes 1 instead.
    int maxW = wrap && r ? int(std::floor(r->size().x / float(scale))) : 0;
    return PixelFont::wrap(PixelFont::decode(text), wrap ? std::max(maxW, 1) : 0);
}

std::vector<GlyphPlace> UiText::layout() const {
    UiRect* r = rect();
    if (!r) return {};
    float scale = float(std::max(fontScale, 1));
    auto ls = lines();
    UiRect::Placed p = r->placed();
    float boxW = (p.max.x - p.min.x) / scale;
    float boxH = (p.max.y - p.min.y) / scale;
    // For Middle, a box 20 high and a block 7 high give a top of 13, so the text spans 6 to 13.
    float h = blockHeight(ls.size());
    // Top of the block in box pixels from the bottom.
    float top = alignY == TextAlignY::Top      ? boxH
                : alignY == TextAlignY::Middle ? std::floor((boxH + h) / 2)
                                               : h;
    auto g = placeLines(ls, boxW, alignX);
    for (auto& gp : g) gp.min = p.min + Vec2{gp.min.x, gp.min.y + top} * scale;
    return g;
}

void UiText::draw(const UiDrawContext& ctx) const {
    float scale = float(std::max(fontScale, 1));
    for (auto& g : layout())
        if (const Sprite* s = PixelFont::glyph(g.c))
            drawUiQuad(ctx, *s, g.min,
                       g.min + Vec2{PixelFont::kGlyphWidth * scale, PixelFont::kGlyphHeight * scale}, color);
}

std::vector<GlyphPlace> WorldText::layout() const {
    auto ls = PixelFont::wrap(PixelFont::decode(text), 0);
    float widest = 0;
    for (auto& l : ls) widest = std::max(widest, float(PixelFont::width(l)));
    // The box is the widest line, so alignX only shifts the shorter lines against it.
    auto g = placeLines(ls, widest, alignX);
    float unit = fontScale / 16.f;
    Vec3 pos = transform().position();
    // Centred on the object: the block's middle at its position.
    Vec2 origin{pos.x - widest * unit / 2, pos.y + blockHeight(ls.size()) * unit / 2};
    for (auto& gp : g) gp.min = origin + gp.min * unit;
    return g;
}

void WorldText::draw(DrawList& list) const {
    float unit = fontScale / 16.f;
    DrawKey key;
    key.order = sortingOrder;
    key.z = transform().position().z;
    for (auto& g : layout())
        if (const Sprite* s = PixelFont::glyph(g.c)) {
            key.texture = s->texture;
            list.addQuad(key, g.min,
                         g.min + Vec2{PixelFont::kGlyphWidth * unit, PixelFont::kGlyphHeight * unit}, s->u0,
                         s->v0, s->u1, s->v1, color);
        }
}

}  // namespace bc
