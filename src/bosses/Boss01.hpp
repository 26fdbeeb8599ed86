#pragma once

#include <memory>
#include <string>

#include "bosses/AnimationSP.hpp"
#include "bosses/Animator2D.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

class BossBase;
class CharacterControl;

// The chain boss: hangs on a horizontal and a vertical chain across its room, glides to free
// points of the room with pauses between moves, and after every second move may stop to throw a
// fan of five bombs upwards. Its hit points and death are its character's.
class Boss01 : public bc::Component {
  public:
    bc::Ref<BossBase> bossBase;
    bc::Ref<CharacterControl> control;
    bc::Vec2 MoveArea;
    float X_MIN = 0, X_MAX = 0, Y_MIN = 0, Y_MAX = 0;
    std::shared_ptr<Animator2D> anim;
    AnimationSP IDLE, MOVE, ATTACK_IN, ATTACK, ATTACK_OUT, DEAD;
    bc::Ref<bc::SpriteRenderer> sp;
    std::string ChainMateral_H;
    std::string ChainMateral_V;
    int LayerOrder = 0;
    bc::LayerMask WallLayer = bc::LayerMask::none();
    float attackF = 0;
    bc::Ref<bc::GameObject> weapon;
    bc::Vec2 nextPos;
    float moveRate = 0.05f;
    bool behaviourPlaying = false;
    int forAttackNum = 0;
    static constexpr float chainLength = 0.91f;
    bc::Ref<bc::LineRenderer> lr_h, lr_v;
    bool raycastEnable = true;
    float x_l = 0, x_r = 0;
    float y_u = 0, y_d = 0;
    float _distance = 0;
    bc::RaycastHit hit_H_L, hit_H_R, hit_V_U, hit_V_D;

    // The wall search casts once this far in each direction; beyond it the room's bound stands in.
    static constexpr float kWallRay = 1000;
    // Target draws per move; when all land in walls the boss keeps its place.
    static constexpr int kTargetDraws = 100;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void calcMoveArea();
    void ToDrawCircle(bc::GameObject* t, bc::Vec3 center);
    void Move();
    bc::Routine IBossBehaviour(float MoveSpaceTime);

  private:
    bc::LineRenderer* chainStrip(bc::Ref<bc::LineRenderer>& slot, const char* name,
                                 const std::string& material);
    void wallSearch();
    bool drawTarget();

    Animator2D::Clip m_IDLE, m_ATTACK_IN, m_ATTACK, m_ATTACK_OUT;
};
