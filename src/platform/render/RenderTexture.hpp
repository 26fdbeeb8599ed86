#pragma once
#include "platform/render/Sprite.hpp"

namespace bc {

class Renderer;

// An offscreen picture a camera draws into, shown elsewhere as a texture. It keeps its size; the
// GPU side is made by the render service when first used (and never in headless runs).
class RenderTexture {
  public:
    RenderTexture(int width, int height) : m_width(width), m_height(height) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The texture on this renderer, made on first call.
    TextureHandle handle(Renderer& renderer);
    // The whole texture as a sprite for "_MainTex" or a raw image (1 texel = 1 / 16 unit).
    Sprite sprite(Renderer& renderer);

  private:
    int m_width, m_height;
    TextureHandle m_handle;
    Renderer* m_owner = nullptr;
};

}  // namespace bc
