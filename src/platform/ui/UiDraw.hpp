#pragma once
#include "platform/core/Color.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiGraphic.hpp"

namespace bc {

// Draws part of a sprite over a canvas rectangle (canvas units) into the UI picture.
void drawUiQuad(const UiDrawContext& ctx, const Sprite& s, Vec2 min, Vec2 max, Color c, bool flipX = false,
                bool flipY = false);

}  // namespace bc
