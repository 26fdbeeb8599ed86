#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/ParticleSystem.hpp"

class Boss02;

// The lightning boss's decisions, on an object of its own so they go on while the boss is hidden:
// every 5 s it teleports the boss (a burst where it leaves and where it lands) or, once the boss
// has teleported, switches it to attack. They end with the boss's death.
class Boss2_Action : public bc::Component {
  public:
    bc::Ref<Boss02> boss02;
    bc::Ref<bc::GameObject> particleOBJ;
    bc::Ref<bc::ParticleSystem> particleSYS;
    bool startAction = true;
    bool move = false;
    bool NOMove = false;

    void onFrame() override;

    void AttackAndMoveAction();
    bc::Routine I_BossAction();
    void Move();
    bc::Routine I_Move();
    bc::Vec2 randomMovePos() const;
    void setBossActive(bool active);
    void playParticle(bc::Vec3 pos);

    // The boss is gone or its character has no hit points left.
    bool bossDead() const;
};
