#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "characters/enemies/EnemyAI.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/ParticleSystem.hpp"

class Controller2D;

// Moves every living thing of a level: hit points, input flags, jump physics and wall sliding;
// the displacement of each frame goes to the Controller2D on the same object.
class CharacterControl : public bc::Component {
  public:
    enum _kind : int32_t { PLAYER = 0, ENEMY = 1, NPC = 2 };

    bool RunEnable = true;
    _kind kind = PLAYER;
    bool Boss = false;
    bc::Ref<EnemyAI> enemyAI;
    bool MoveLeft = false, MoveRight = false, Jump = false, Fire = false, SelfBoom = false;
    bc::Vec2 fireDir;
    bool OnAir = false, OnGround = false;
    int HP_MAX = 0;
    int _hp_now = 0;
    bc::Ref<bc::ParticleSystem> MoveParticle;
    bc::Ref<bc::ParticleSystem> _TouchGroundParticle;
    bc::Ref<bc::ParticleSystem> TouchGroundParticle;
    bc::Ref<bc::ParticleSystem> DeadBloodParticle;
    float moveSpeed = 6;
    float dir = 1;
    float mFiredir = 1;
    float maxJumpHeight = 4;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    bc::Vec2 wallJumpClimb;
    bc::Vec2 wallJumpOff;
    bc::Vec2 wallLeap;
    float wallSlideSpeedMax = 3;
    float wallStickTime = 0.25f;
    float timeToWallUnstick = 0;
    float gravity = 0;
    float maxJumpVelocity = 0;
    float minJumpVelocity = 0;
    bc::Vec3 velocity;
    float velocityXSmoothing = 0;
    bc::Ref<Controller2D> controller;
    bc::Vec2 directionalInput;
    bool wallSliding = false;
    int wallDirX = 0;
    std::function<void()> BeAttackActionCall = [] {};
    std::function<void()> DeadActionCall = [] {};
    float hitOffset = 0;
    bool boom = false;
    // Down held: the mover's input y becomes -1, which drops through one-way platforms.
    bool MoveDown = false;
    // What took hit points last: "attack stone", or a bomb's name and its thrower's ("Boss01Bomb of
    // Boss01"). Set by whatever strikes, just before it strikes; only measurements read it.
    std::string lastHurtBy;
    // The player's recovery after a hit, seconds (0: none). Without it one volley of bombs takes
    // every hit point within a fraction of a second; enemies and bosses never recover.
    float recoverTime = 0;
    float _recoverTime = 0;

    int HP_NOW() const { return _hp_now; }
    void HP_NOW(int value);
    // A hit from a blast or a stone: takes amount hit points unless the player is still
    // recovering from the last one. False when nothing was taken.
    bool Hurt(int amount);
    bool recovering() const { return kind == PLAYER && _recoverTime > 0; }

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    // Knock-back away from boomPos; replaces the velocity.
    void SetBeenBoomDir(bc::Vec2 boomPos, float boomPower);
    // Blood burst at the character, sprayed along angle (degrees, from the hit's source).
    void PlayBloodP(float angle);
    void CharacterDead();

    void setState();
    void SetPlayerInput();
    // The walking enemy's decision step and its parts.
    void EnemyBehaviour();
    bool CheckPlayer();
    void enemyContronl(bc::Vec2 dir, bool findPlayer, const bc::RaycastHit& hitWall);
    void enemyAttack(bool findPlayer);
    void CharacterBehaviour();
    void CalculateVelocity();
    void HandleWallSliding();
    void OnJumpInputDown();
    void OnJumpInputUp();

  private:
    void footstep(bool on);
};
