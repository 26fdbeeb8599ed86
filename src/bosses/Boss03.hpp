#pragma once

#include "bosses/BossBase.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"

class CharacterControl;
class DrawMesh;

// The grid-node boss: stands on its room's floor and lays out a lattice of small nodes over its
// attack area, drawn as one quad mesh. While attacking, the nodes around the player light up and
// strikes now and then explode on the node the player stands on; five explosions end an attack,
// and hits on the idle boss start the next one.
class Boss03 : public BossBase {
  public:
    bc::LayerMask bossRoomLayer = bc::LayerMask::none();
    bc::Ref<CharacterControl> control;
    int attackTimes = 0;
    int beAttackTimes = 0;
    bc::Ref<bc::Animator> anim;
    bc::Ref<bc::GameObject> bomb;
    float bombAttackF = 0;
    bool creatingNode = false;
    bool initAttck = false;
    bool initAttcking = false;
    bool canAttck = false;
    bool beAttck = false;
    bool checkAnimationing = false;
    bc::Ref<DrawMesh> drawMesh;
    bc::Vec2 attackOrgiPos;
    bc::Vec2 attackArea;
    float nodeSpace = 0;
    float X_MAX = 0, X_MIN = 0, Y_MAX = 0, Y_MIN = 0;
    float m_x_pos = 0, m_y_pos = 0, m_o_x_pos = 0;
    int x_index = 0;
    int y_index = 0;
    int Teansparent_UV_Index = 2;
    int attack_UV_Index = 1;
    float attackTime = 1;
    float attackTime_now = 0;
    // Half the side of one node quad.
    float nodeHalfSize = 0.1f;

    // The placement casts reach this far; beyond it the room's rectangle stands in.
    static constexpr float kPlaceRay = 1000;

    void onFirstFrame() override;
    void onFrame() override;

    float initPosX();
    float initPosY();
    void initAttackArea();
    void DrawAttackNode();
    bc::Routine CreateNode(float x, float y, float o_x);
    bc::Routine I_NodeAttack_InitAction();
    void nodeAttack();
    void resetAttackNode();
    bc::Routine I_Animator_Check();
    void BeAttack();

    // Nodes laid out, and rows of them: the attack logic needs both.
    bool latticeReady() const;

  private:
    void setNode(int n, int cell);
    void play(const char* state);
};
