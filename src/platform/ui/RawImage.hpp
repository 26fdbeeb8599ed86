#pragma once
#include <memory>

#include "platform/render/RenderTexture.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiGraphic.hpp"

namespace bc {

// A whole texture (a render texture, typically) over the rectangle.
class RawImage : public UiGraphic {
  public:
    TextureHandle texture;
    // Shown instead of texture when set (a camera's target); its GPU side comes from the renderer.
    std::shared_ptr<RenderTexture> renderTexture;
    // Render textures keep their first row at the bottom.
    bool bottomRowFirst = true;

    void draw(const UiDrawContext& ctx) const override;
};

}  // namespace bc
