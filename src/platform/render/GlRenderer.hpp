/*
 * Keeps the renderer's data behind one owned pointer to a type only declared here, so callers go
 * through create() and the Renderer interface.
 */
#pragma once
#include <memory>

#include "platform/render/Renderer.hpp"

namespace bc {

// GL ES 3.0 on an SDL2 window. The only file that sees SDL or GL is its .cpp.
class GlRenderer : public Renderer {
  public:
    // Defined out of line because unique_ptr can delete State only where that type is complete; an
    // inline destructor would fail to compile here.
    ~GlRenderer() override;
    static std::unique_ptr<GlRenderer> create(const RendererDef& def);

    bool isNull() const override { return false; }
    ScreenLayout layout() const override;
    TextureHandle createTexture(const Image& image, bool repeat) override;
    void updateTexture(TextureHandle texture, const Image& image) override;
    TextureHandle createRenderTexture(int width, int height) override;
    void destroyTexture(TextureHandle texture) override;
    bool textureSize(TextureHandle texture, int& width, int& height) const override;
    void renderFrame(const FrameDesc& frame) override;
    Image readScreen() override;
    void present() override;
    RenderStats stats() const override;
    void rebuildAfterContextLoss() override;
    bool loseContextForTesting() override;

    struct State;

  private:
    // Leaves m null, and being private it keeps outside code from making such an empty renderer.
    GlRenderer() = default;
    std::unique_ptr<State> m;
};

}  // namespace bc
