#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Vec2.hpp"

namespace bc {

// A texture owned by the renderer; 0 is "none".
struct TextureHandle {
    uint32_t id = 0;
    constexpr bool valid() const { return id != 0; }
    constexpr bool operator==(const TextureHandle&) const = default;
};

// A rectangle of a texture with its pivot. Sprites live as long as the atlas that made them.
struct Sprite {
    std::string name;
    TextureHandle texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top row
    int width = 0, height = 0;             // pixels
    Vec2 pivot{0.5f, 0.5f};                // fraction of the size, x from left, y from bottom
    float pixelsPerUnit = 16;
    bool placeholder = false;

    // A whole texture as a sprite; render textures have their first row at the bottom.
    static Sprite wholeTexture(TextureHandle texture, int width, int height, bool bottomRowFirst) {
        Sprite s;
        s.texture = texture;
        s.width = width;
        s.height = height;
        if (bottomRowFirst) {
            s.v0 = 1;
            s.v1 = 0;
        }
        return s;
    }

    float worldWidth() const { return width / pixelsPerUnit; }
    float worldHeight() const { return height / pixelsPerUnit; }
};

}  // namespace bc
