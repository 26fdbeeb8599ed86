/*
 * Hands animated values to the writers registered per channel. Sprite and alpha go to every
 * writer. Position and scale are offered in order of registration until one returns true, and fall
 * back to the object's transform.
 */
#include "platform/anim/AnimationTargets.hpp"

#include <vector>

#include "platform/core/GameObject.hpp"

namespace bc {

namespace {
struct Writers {
    std::vector<AnimationTargets::SpriteWriter> sprite;
    std::vector<AnimationTargets::AlphaWriter> alpha;
    std::vector<AnimationTargets::Vec3Writer> position, scale;
};
// Built on first use, so an initialiser in another source file can add a writer before main()
// whatever the initialisation order.
Writers& writers() {
    static Writers w;
    return w;
}
}  // namespace

void AnimationTargets::addSpriteWriter(SpriteWriter w) {
    writers().sprite.push_back(std::move(w));
}
void AnimationTargets::addAlphaWriter(AlphaWriter w) {
    writers().alpha.push_back(std::move(w));
}
void AnimationTargets::addPositionWriter(Vec3Writer w) {
    writers().position.push_back(std::move(w));
}
void AnimationTargets::addScaleWriter(Vec3Writer w) {
    writers().scale.push_back(std::move(w));
}

void AnimationTargets::writeSprite(GameObject& o, const std::string& s) {
    for (auto& w : writers().sprite) w(o, s);
}
void AnimationTargets::writeAlpha(GameObject& o, float a) {
    for (auto& w : writers().alpha) w(o, a);
}
// The first writer that returns true ends the search, so the transform is not written as well and
// later writers are not asked.
void AnimationTargets::writePosition(GameObject& o, Vec3 p) {
    for (auto& w : writers().position)
        if (w(o, p)) return;
    o.transform().setLocalPosition(p);
}
void AnimationTargets::writeScale(GameObject& o, Vec3 s) {
    for (auto& w : writers().scale)
        if (w(o, s)) return;
    o.transform().setLocalScale(s);
}

}  // namespace bc
