#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "characters/spawning/playSp.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Vec2.hpp"

// A room trigger: once the player has been inside its rectangle for spwanDalyTime seconds, it
// picks free spawn points, plays a short flash with a drop shadow at each, and creates one enemy
// (or boss) per point as the flash ends. A room fires once.
class LVLManager : public bc::Component {
  public:
    enum _kind : int32_t { enemy = 0, boss = 1 };

    bool spwan = false;
    float spwanDalyTime = 0;
    _kind kind = enemy;
    int enemyNum = 0;
    int _enemyNum = 0;
    std::vector<bc::Ref<bc::GameObject>> BossPre;
    std::vector<bc::Ref<bc::GameObject>> EnemyPre;
    std::vector<std::string> sps;
    float playTime = 0;
    float de_playTime = 0;
    bc::Vec2 size;
    float X_MIN = 0, X_MAX = 0, Y_MIN = 0, Y_MAX = 0;

    // Draws per spawn point before a room whose rectangle is (nearly) all rock gives up on it.
    static constexpr int kDrawsPerPoint = 50;

    void onCreated() override;
    void onPhysicsStep() override;

    void checkPlayerEnter();
    void spwanEnemyPos(std::vector<bc::Vec2>& spawnPos,
                       const std::vector<bc::Ref<bc::GameObject>>& spwanList);
    void spwanEnemyFX(const std::vector<bc::Vec2>& pos, bool spwan_,
                      const std::vector<bc::Ref<bc::GameObject>>& spwanList);
    bc::Routine playSp(::playSp sp, bc::Vec2 pos, std::vector<bc::Ref<bc::GameObject>> spwanList);
    void spwanEnemy(bc::Vec2 pos, const std::vector<bc::Ref<bc::GameObject>>& spwanList);
    void calcSize();

  private:
    // An empty template or frame list cannot fire; said once per room.
    bool usable(const std::vector<bc::Ref<bc::GameObject>>& list);
    bool m_warned = false;
};
