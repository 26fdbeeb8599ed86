#include "run/KillEnemyNumManager.hpp"

#include <string>

#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(KillEnemyNumManager) {
    t.field("Text", &KillEnemyNumManager::Text).field("anim", &KillEnemyNumManager::anim);
}

void KillEnemyNumManager::onCreated() {
    instance = this;
}

void KillEnemyNumManager::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void KillEnemyNumManager::killEnemyNum(int value) {
    if (value != _killEnemyNum) show(value);
    _killEnemyNum = value;
}

void KillEnemyNumManager::show(int num) {
    if (play || num % 5 != 0) return;
    play = true;
    if (Text) Text->setText(std::to_string(num));
    if (anim) anim->play("PLAY");
}

void KillEnemyNumManager::onFrame() {
    if (anim && anim->currentStateName() == "IDLE") play = false;
}
