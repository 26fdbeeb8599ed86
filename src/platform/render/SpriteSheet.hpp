#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/render/Image.hpp"

namespace bc {

struct SpriteImage {
    std::string name;
    Image image;
    Vec2 pivot{0.5f, 0.5f};
};

// Sprites written as text: {"palette": {".": "transparent", "a": "#0b0a12"},
//  "sprites": {"name": {"pivot": [0.5, 0], "rows": ["..a.", ...]}}}, rows top to bottom.
// Bad data is logged with the sheet and sprite name; a broken sprite is skipped, an unknown
// character becomes a magenta pixel so it shows on screen.
class SpriteSheet {
  public:
    static std::vector<SpriteImage> parse(const std::string& jsonText, const std::string& sourceName);
};

}  // namespace bc
