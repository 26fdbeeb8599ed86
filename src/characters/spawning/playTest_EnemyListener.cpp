/*
 * Hooks an enemy's death callback on its first frame, so that dying raises the kill count and
 * takes the enemy out of its spawner's list. Characters of another kind keep their callback
 * unchanged.
 */
#include "characters/spawning/playTest_EnemyListener.hpp"

#include <algorithm>

#include "characters/CharacterControl.hpp"
#include "characters/spawning/SpwanEnemy.hpp"
#include "platform/core/FieldCodec.hpp"
#include "run/KillEnemyNumManager.hpp"

BC_COMPONENT(playTest_EnemyListener) {
    t.field("control", &playTest_EnemyListener::control)
        .field("spwanEnemy", &playTest_EnemyListener::spwanEnemy);
}

void playTest_EnemyListener::onFirstFrame() {
    control = gameObject().getComponent<CharacterControl>();
    if (!control || control->kind != CharacterControl::ENEMY) return;
    bc::Ref<SpwanEnemy> spawner = spwanEnemy;
    bc::Ref<bc::GameObject> self = &gameObject();
    // Captures refs instead of this, so the callback can test whether the spawner still exists
    // when the enemy dies.
    control->DeadActionCall = [spawner, self] {
        if (KillEnemyNumManager* k = KillEnemyNumManager::instance.get())
            k->killEnemyNum(k->killEnemyNum() + 1);
        if (SpwanEnemy* s = spawner.get())
            std::erase_if(s->enemys, [&](const bc::Ref<bc::GameObject>& e) { return e == self; });
    };
}
