#pragma once

#include <cstdint>
#include <functional>

#include "bosses/BossRoom.hpp"
#include "characters/spawning/LVLManagerLink.hpp"
#include "platform/core/Component.hpp"

namespace bc {
template <class C>
class TypeBuilder;
}

// What every boss has: the link to the room that made it, a small behaviour state whose actions
// fire once on the first change into their state, and hit points of its own (the real ones are the
// character's on the same object).
class BossBase : public bc::Component, public LVLManagerLink {
  public:
    enum _states : int32_t { Normal = 0, Move = 1, Attack = 2, Dead = 3 };

    bool CanBeAttack = true;
    int _hp = 0;
    _states _State = Normal;
    std::function<void()> DeadAction;
    std::function<void()> AttackAction;
    std::function<void()> MoveAction;
    std::function<void()> NormalAction;

    int HP() const { return _hp; }
    void HP(int value);
    _states State() const { return _State; }
    void State(_states value);

    // lvlmanager (set by the spawning room right after it makes the copy) is the room.
    bool hasRoom() const { return bool(lvlmanager); }
    // The room's size, rectangle and position; all zero without a room.
    BossRoom room() const;
};

void bcDescribe_BossBase(bc::TypeBuilder<BossBase>& t);
