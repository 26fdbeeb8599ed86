#pragma once

#include <string>
#include <vector>

#include "characters/enemies/_ray.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/SpriteRenderer.hpp"

class CharacterControl;

// An enemy wrapped in crackling lightning: strips from its body to the nearest walls in random
// directions, jittered several times a second. The strips are decoration and hurt nobody.
class Electric_Enemy : public bc::Component {
  public:
    bc::Color normal_Color;
    bc::Color attack_Color;
    bc::Ref<bc::SpriteRenderer> mainBodySprite;
    bc::Ref<CharacterControl> control;
    bool _attack = false;
    std::vector<_ray> _Rays;
    int rayNum = 5;
    float rayWidth_Start = 0.04f;
    float rayWidth_End = 0.04f;
    int layerOrder = 0;
    std::string lightingMateral;
    bc::Vec2 PosChangeTime{0.02f, 0.06f};
    bc::Vec2 RayChangeTime{0.6f, 1.5f};
    bc::Vec2 posNum{10, 15};
    bc::LayerMask rayHitLayerMask = bc::LayerMask::none();
    float offsetR = 0;

    void onFirstFrame() override;
    void onFrame() override;

    void MakePos(bc::Vec3 pos, _ray& ray, bc::Vec2 endPos);
    void MakeRayDir(bc::Vec3 pos, _ray& ray, bool attack, float dirAngle);
    void LightingAnimation();

  protected:
    bc::RaycastHit cast(bc::Vec2 from, float dirAngle) const;
};

namespace bc {
template <class C>
class TypeBuilder;
}
// Field table, reused by the flying bomber.
void bcDescribe_Electric_Enemy(bc::TypeBuilder<Electric_Enemy>& t);
