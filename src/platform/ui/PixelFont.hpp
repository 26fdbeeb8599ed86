#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bc {

struct Sprite;

// The game's 5 x 7 pixel font: glyph sprites "font_<code point>" in the atlas, one pixel between
// letters and two between lines. Text is UTF-8; U+00A0 (no-break space) shows as a space but holds
// the words on either side together when wrapping. Characters without a glyph show as '?'.
class PixelFont {
  public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;
    static constexpr int kLineHeight = 9;

    static std::u32string decode(std::string_view utf8);
    // Width in font pixels of one line (no trailing letter gap).
    static int width(std::u32string_view line);
    // Lines of at most maxWidth font pixels, broken at ordinary spaces (and '\n'); a word longer
    // than a line is cut. maxWidth <= 0 only breaks at '\n'.
    static std::vector<std::u32string> wrap(std::u32string_view text, int maxWidth);
    // The glyph sprite of a character, or null for spaces.
    static const Sprite* glyph(char32_t c);
};

}  // namespace bc
