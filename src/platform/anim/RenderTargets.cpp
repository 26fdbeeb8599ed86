// Clips drive sprite renderers: frames swap the sprite, alpha curves write the colour's alpha.
#include "platform/anim/AnimationTargets.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace bc {

namespace {
const bool g_spriteRendererTargets = [] {
    AnimationTargets::addSpriteWriter([](GameObject& o, const std::string& s) {
        if (auto* r = o.getComponent<SpriteRenderer>()) r->setSprite(s);
    });
    AnimationTargets::addAlphaWriter([](GameObject& o, float a) {
        if (auto* r = o.getComponent<SpriteRenderer>()) r->color.a = a;
    });
    return true;
}();
}  // namespace

}  // namespace bc
