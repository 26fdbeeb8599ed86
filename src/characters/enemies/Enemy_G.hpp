#pragma once

#include "characters/enemies/Electric_Enemy.hpp"
#include "platform/core/GameObject.hpp"

// The flying bomber: a lightning enemy that drifts towards the player, steers off the walls its
// lightning touches, and drops a bomb that hangs where it was let go once the player is in reach.
class Enemy_G : public Electric_Enemy {
  public:
    bc::Vec2 MoveVelocity;
    float AttackDistance = 0;
    bool Move = false;
    bc::Ref<bc::GameObject> BombPre;
    bc::Ref<bc::GameObject> NowBomb;
    bc::Color boomAreaColor;
    float offsetVFRate = 0.08f;
    float offsetVF = 0.08f;
    float findToRate = 0.01f;
    float moveSpeedF = 0.08f;

    void onFrame() override;

    void Attack();
    void findToPlayer(bc::Vec2 targetPos);
    void correctVelocity(bc::Vec2& velocity);
    void _Move(bc::Vec2 targetVelocity);
};
