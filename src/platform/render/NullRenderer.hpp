/*
 * Declares a headless Renderer whose drawing calls do nothing, while its layout, texture sizes and
 * frame counts stay real.
 */
#pragma once
#include <unordered_map>

#include "platform/render/Renderer.hpp"

namespace bc {

// Draws nothing; keeps texture sizes so code that asks for them works headless.
class NullRenderer : public Renderer {
  public:
    explicit NullRenderer(const RendererDef& def);
    bool isNull() const override { return true; }
    ScreenLayout layout() const override { return m_layout; }
    TextureHandle createTexture(const Image& image, bool repeat) override;
    // New pixels leave the recorded size as it was at creation.
    void updateTexture(TextureHandle, const Image&) override {}
    TextureHandle createRenderTexture(int width, int height) override;
    void destroyTexture(TextureHandle texture) override { m_sizes.erase(texture.id); }
    bool textureSize(TextureHandle texture, int& width, int& height) const override;
    void renderFrame(const FrameDesc& frame) override;
    Image readScreen() override { return {}; }
    void present() override {}
    RenderStats stats() const override { return m_stats; }

  private:
    // Computed once from the definition's window size; nothing here changes it later.
    ScreenLayout m_layout;
    RenderStats m_stats;
    // Next handle id, counted up by both create functions; destroying a texture does not free its
    // id for reuse.
    uint32_t m_next = 1;
    std::unordered_map<uint32_t, std::pair<int, int>> m_sizes;
};

}  // namespace bc
