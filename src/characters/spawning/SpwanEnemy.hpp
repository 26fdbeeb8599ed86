#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Vec2.hpp"

// The test level's spawner: keeps a group of enemies in its rectangle, topping it up whenever no
// more than one is left alive.
class SpwanEnemy : public bc::Component {
  public:
    float dalyTime = 1.5f;
    bool fristDalyTime = false;
    bool checkSpwan = false;
    int enemyNum = 4;
    std::vector<bc::Ref<bc::GameObject>> preEnemys;
    std::vector<bc::Ref<bc::GameObject>> enemys;
    bc::Vec2 size;
    float X_MIN = 0, X_MAX = 0, Y_MIN = 0, Y_MAX = 0;
    bool spwan = true;

    void onFirstFrame() override;
    void onFrame() override;

    void spwanEnemy();
    void spwanEnemyControl();
    bc::Routine I_SpwanEnemy();
    void calcSize();
    // Living members of the group (a member destroyed by other means no longer counts).
    int living();
};
