#pragma once
#include <functional>
#include <string>

#include "platform/core/Vec3.hpp"

namespace bc {

class GameObject;

// How clips reach what they animate without the animator knowing every graphic type: each kind of
// component that shows a sprite or has an alpha adds a writer here (from its own .cpp). Every
// writer is called; a writer ignores objects without its component. Position and scale go to the
// object's transform unless a writer (a UI rectangle, say) takes them and returns true.
class AnimationTargets {
  public:
    using SpriteWriter = std::function<void(GameObject&, const std::string& sprite)>;
    using AlphaWriter = std::function<void(GameObject&, float alpha)>;
    using Vec3Writer = std::function<bool(GameObject&, Vec3)>;

    static void addSpriteWriter(SpriteWriter w);
    static void addAlphaWriter(AlphaWriter w);
    static void addPositionWriter(Vec3Writer w);
    static void addScaleWriter(Vec3Writer w);

    static void writeSprite(GameObject& o, const std::string& sprite);
    static void writeAlpha(GameObject& o, float alpha);
    static void writePosition(GameObject& o, Vec3 p);
    static void writeScale(GameObject& o, Vec3 s);
};

}  // namespace bc
