#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

class CharacterControl;
class BoomBase;

// Turns a character's throw flag into a bomb along its aim (a player's throw spends a bomb of the
// magazine and one of the saved stock), and an enemy's self-destruct flag into a charge it carries.
class BoomWeaponManager : public bc::Component {
  public:
    bc::Ref<bc::GameObject> boom;
    bc::Ref<CharacterControl> control;
    float FireForce = 0;
    bool changeBombNum = true;

    void onFrame() override;
    void onFire();

  private:
    // A copy of boom here, pushed along the aim, thrown by control.
    BoomBase* throwBomb();
    bool playerMayThrow() const;
    // One bomb less in the saved stock, in the saved bomb record and in the market's copy of it.
    void spendStock();
    void selfBoomCharge();
    bool m_warned = false;
};
