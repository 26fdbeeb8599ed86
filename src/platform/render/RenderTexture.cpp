/*
 * Creates the GPU texture on demand and remembers which renderer made it, so a call with another
 * renderer gets a new texture of the same size.
 */
#include "platform/render/RenderTexture.hpp"

#include "platform/render/Renderer.hpp"

namespace bc {

TextureHandle RenderTexture::handle(Renderer& renderer) {
    if (m_owner != &renderer || !m_handle.valid()) {
        m_handle = renderer.createRenderTexture(m_width, m_height);
        m_owner = &renderer;
    }
    return m_handle;
}

Sprite RenderTexture::sprite(Renderer& renderer) {
    return Sprite::wholeTexture(handle(renderer), m_width, m_height, true);
}

}  // namespace bc
