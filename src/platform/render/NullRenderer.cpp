/*
 * Implements the renderer that draws nothing but still hands out texture handles, remembers their
 * sizes and counts what a frame contains. It also holds the Renderer functions for saving a
 * screenshot and creating this renderer.
 */
#include "platform/render/NullRenderer.hpp"

#include "platform/core/Log.hpp"

namespace bc {

NullRenderer::NullRenderer(const RendererDef& def)
    : m_layout(ScreenLayout::compute(def.windowWidth, def.windowHeight, def.virtualHeight,
                                     def.wholeFactorScale)) {}

TextureHandle NullRenderer::createTexture(const Image& image, bool) {
    m_sizes[m_next] = {image.width, image.height};
    return {m_next++};
}

TextureHandle NullRenderer::createRenderTexture(int width, int height) {
    m_sizes[m_next] = {width, height};
    return {m_next++};
}

// For an unknown or destroyed handle, width and height stay untouched.
bool NullRenderer::textureSize(TextureHandle texture, int& width, int& height) const {
    auto it = m_sizes.find(texture.id);
    if (it == m_sizes.end()) return false;
    width = it->second.first;
    height = it->second.second;
    return true;
}

// Statistics cover the latest frame only. A pass without a list still counts as a pass but adds no
// vertices.
void NullRenderer::renderFrame(const FrameDesc& frame) {
    m_stats = {};
    m_stats.passes = int(frame.passes.size());
    for (const CameraPass& p : frame.passes)
        if (p.list) m_stats.vertices += int(p.list->vertices().size());
}

// An empty image, as the null renderer returns, gives false and no file is written.
bool Renderer::saveScreenshot(const std::string& path) {
    Image img = readScreen();
    return !img.empty() && img.savePng(path);
}

std::unique_ptr<Renderer> Renderer::createNull(const RendererDef& def) {
    return std::make_unique<NullRenderer>(def);
}

}  // namespace bc
