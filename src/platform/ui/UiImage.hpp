#pragma once
#include <string>

#include "platform/ui/UiGraphic.hpp"

namespace bc {

struct Sprite;

// A sprite (from the atlas, by name) stretched over the rectangle and tinted by its colour; no
// sprite draws a plain colour rectangle. Disabling the component hides it.
class UiImage : public UiGraphic {
  public:
    std::string sprite;

    void setSprite(const std::string& name) { sprite = name; }
    void setAlpha(float a) { color.a = a; }
    void draw(const UiDrawContext& ctx) const override;
};

}  // namespace bc
