/*
 * Turns kill counts into banner starts. A changed count that is a multiple of 5 sets the text and
 * plays the clip; play then holds back further banners until onFrame has seen the animator enter
 * "PLAY" and return to "IDLE".
 */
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
    // A multiple reached while a banner is showing is dropped, not queued.
    if (play || num % 5 != 0) return;
    play = true;
    m_playing = false;
    if (Text) Text->setText(std::to_string(num));
    if (anim) anim->play("PLAY");
}

void KillEnemyNumManager::onFrame() {
    if (!play || !anim) return;
    // The machine enters "PLAY" at its next step, after this one: until then it still reads "IDLE".
    if (anim->currentStateName() == "PLAY") m_playing = true;
    // Without m_playing, the "IDLE" read before the machine's first step would end the banner at
    // once.
    if (m_playing && anim->currentStateName() == "IDLE") {
        play = false;
        m_playing = false;
    }
}
