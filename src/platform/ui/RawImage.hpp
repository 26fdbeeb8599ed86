#pragma once
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiGraphic.hpp"

namespace bc {

// A whole texture (a render texture, typically) over the rectangle.
class RawImage : public UiGraphic {
  public:
    TextureHandle texture;
    // Render textures keep their first row at the bottom.
    bool bottomRowFirst = true;

    void draw(const UiDrawContext& ctx) const override;
};

}  // namespace bc
