#pragma once
#include <string>
#include <vector>

#include "platform/ui/UiGraphic.hpp"

namespace bc {

enum class TextAlignX : int { Left = 0, Center = 1, Right = 2 };
enum class TextAlignY : int { Top = 0, Middle = 1, Bottom = 2 };

struct GlyphPlace {
    char32_t c;
    Vec2 min;  // bottom-left corner of the 5 x 7 cell
};

// A text label in its rectangle, in the pixel font at a whole-number scale (canvas units per font
// pixel), wrapped to the rectangle's width unless wrap is off.
class UiText : public UiGraphic {
  public:
    std::string text;
    int fontScale = 1;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = true;

    UiText() { raycastTarget = false; }
    void setText(std::string t) { text = std::move(t); }
    std::vector<std::u32string> lines() const;
    // Glyph cells in canvas units, spaces left out.
    std::vector<GlyphPlace> layout() const;
    void draw(const UiDrawContext& ctx) const override;
};

// A label placed in the world at its object's position (centred on it), in world units at 16 font
// pixels per unit times fontScale, for the menus built from sprites.
class WorldText : public Component {
  public:
    std::string text;
    Color color;
    float fontScale = 1;
    int sortingOrder = 0;
    TextAlignX alignX = TextAlignX::Center;

    void setText(std::string t) { text = std::move(t); }
    std::vector<GlyphPlace> layout() const;  // world units, cell size 5/16 x 7/16 at scale 1
    void draw(DrawList& worldList) const;
};

}  // namespace bc
