/*
 * Keeps a boss's hit points and state, and runs the action attached to a state when that state is
 * entered. HP goes through State on a fatal value, so death takes the same path as other changes.
 * An action is used up when it fires and must be assigned again to run a second time.
 */
#include "bosses/BossBase.hpp"

#include "characters/spawning/LVLManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Transform.hpp"

BC_COMPONENT(BossBase) {
    t.field("CanBeAttack", &BossBase::CanBeAttack)
        .field("_hp", &BossBase::_hp)
        .field("_State", &BossBase::_State);
}

void BossBase::HP(int value) {
    if (!CanBeAttack) return;
    // The state changes before _hp is stored, so the dead action still reads the old hit points.
    if (value <= 0) State(Dead);
    _hp = value;
}

void BossBase::State(_states value) {
    if (value != _State) {
        std::function<void()>* action = nullptr;
        switch (value) {
            case Normal:
                action = &NormalAction;
                break;
            case Move:
                action = &MoveAction;
                break;
            case Attack:
                action = &AttackAction;
                break;
            case Dead:
                action = &DeadAction;
                break;
        }
        if (action && *action) {
            // Cleared before the call so that an action setting the state again cannot fire itself.
            std::function<void()> fire = std::move(*action);
            *action = [] {};
            fire();
        }
    }
    // Written after the action has run, so the action sees the previous state, and a state it sets
    // itself is overwritten by value.
    _State = value;
}

BossRoom BossBase::room() const {
    BossRoom r;
    // Without a manager the caller gets a default BossRoom, so Boss01 asks hasRoom first.
    if (!lvlmanager) return r;
    const LVLManager& m = *lvlmanager;
    r.size = m.size;
    r.X_MIN = m.X_MIN, r.X_MAX = m.X_MAX, r.Y_MIN = m.Y_MIN, r.Y_MAX = m.Y_MAX;
    r.position = m.transform().position();
    return r;
}
