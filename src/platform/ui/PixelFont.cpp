/*
 * Decodes UTF-8 to code points, breaks them into lines by pixel width and looks up their atlas
 * sprites. All characters share one advance, so widths follow from character counts alone. Text
 * must be decoded before width or wrap, which count code points and not bytes.
 */
#include "platform/ui/PixelFont.hpp"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "platform/core/Log.hpp"
#include "platform/render/SpriteAtlas.hpp"

namespace bc {

std::u32string PixelFont::decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + size_t(n) > s.size()) {  // a broken byte shows as '?'
            out.push_back(U'?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, then each following byte adds six: E2 82 AC gives 2,
        // then 0x82, then 0x20AC.
        char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        out.push_back(ok ? cp : U'?');
        // After a bad sequence only one byte is skipped, so valid characters right behind it are
        // still read.
        i += ok ? size_t(n) : 1;
    }
    return out;
}

int PixelFont::width(std::u32string_view line) {
    // Three characters take 3 * 6 - 1 = 17 pixels.
    return line.empty() ? 0 : int(line.size()) * kAdvance - (kAdvance - kGlyphWidth);
}

std::vector<std::u32string> PixelFont::wrap(std::u32string_view text, int maxWidth) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string_view para =
            text.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
        if (maxWidth <= 0) {
            lines.emplace_back(para);
        } else {
            // Words end at ordinary spaces only: U+00A0 belongs to the word.
            std::u32string line;
            bool started = false;
            // The inverse of width: 17 pixels fit (17 + 1) / 6 = 3 characters, 16 fit only 2.
            size_t fit = size_t((maxWidth + (kAdvance - kGlyphWidth)) / kAdvance);
            // At least one character per line, or the cutting loop below would never shorten the
            // line.
            if (fit < 1) fit = 1;
            // Consecutive spaces yield empty words, which keeps the extra spaces in the line; the
            // <= does the same for a trailing one.
            for (size_t i = 0; i <= para.size();) {
                size_t j = para.find(U' ', i);
                if (j == std::u32string_view::npos) j = para.size();
                std::u32string word(para.substr(i, j - i));
                if (!started) {
                    line = word;
                    started = true;
                } else if (width(line + U' ' + word) <= maxWidth) {
                    line += U' ' + word;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                while (width(line) > maxWidth && line.size() > fit) {  // a word wider than a line
                    lines.push_back(line.substr(0, fit));
                    // The rest stays as the current line, so following words can still join it.
                    line.erase(0, fit);
                }
                i = j + 1;
            }
            lines.push_back(line);
        }
        // Checked after adding the paragraph, so empty text gives one empty line and a final '\n'
        // adds another.
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

const Sprite* PixelFont::glyph(char32_t c) {
    if (c == U' ' || c == 0xA0 || c == U'\t') return nullptr;
    SpriteAtlas& atlas = SpriteAtlas::shared();
    if (const Sprite* s = atlas.find("font_" + std::to_string(uint32_t(c)))) return s;
    static std::unordered_set<char32_t> reported;
    // Each missing character is logged once, not each time it is looked up.
    if (reported.insert(c).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        logWarn(std::string("pixel font: no glyph for ") + code + ", showing '?'");
    }
    return atlas.find("font_63");
}

}  // namespace bc
