#pragma once

#include <string>
#include <vector>

#include "bosses/BossBase.hpp"
#include "characters/enemies/_ray.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/SpriteRenderer.hpp"

class CharacterControl;
class Boss2_Action;

// The lightning boss: a body ringed by jagged strips that shoot to whatever they hit, re-jitter and
// swing about; in attack they turn on the player and set off explosions where they end. Its
// teleports and attack switches come from a Boss2_Action on an object of its own.
class Boss02 : public BossBase {
  public:
    float intensity = 3.316925f;
    bc::Color normal_Color;
    bc::Color attack_Color;
    bc::Ref<bc::GameObject> particle;
    bc::Ref<CharacterControl> control;
    bc::Ref<bc::SpriteRenderer> bossSpriteRenderer;
    std::vector<_ray> _Rays;
    int rayNum = 0;
    int layerOrder = 0;
    std::string lightingMateral;
    bc::Vec2 PosChangeTime;
    bc::Vec2 RayChangeTime;
    bc::Vec2 RayAttackTime;
    bc::Vec2 posNum;
    bc::LayerMask rayHitLayerMask = bc::LayerMask::none();
    float offsetR = 0;
    bool attack_01 = false;
    bc::Ref<bc::GameObject> boom;
    bc::Color boomAreaColor;

    static constexpr float kRayLength = 1000;

    void onFirstFrame() override;
    void onFrame() override;

    void spwanBossAction();
    void MakePos(bc::Vec3 pos, _ray& ray, bc::Vec2 endPos);
    void MakeRayDir(bc::Vec3 pos, _ray& ray, bool attack, float dirAngle);
    void LightingAnimation();

    bc::Ref<Boss2_Action> action() const { return m_action; }

  private:
    bc::RaycastHit cast(bc::Vec2 from, float angle) const;
    bc::Ref<Boss2_Action> m_action;
};
