#include "run/GameManager.hpp"

#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(GameManager) {
    t.field("player", &GameManager::player)
        .field("digitalGlitch", &GameManager::digitalGlitch)
        .field("analogGlitch", &GameManager::analogGlitch)
        .field("Boss", &GameManager::Boss)
        .field("BossHPUIAppear", &GameManager::BossHPUIAppear)
        .createPriority(-10);
}

void GameManager::onCreated() {
    instance = this;
}

void GameManager::onDestroyed() {
    if (instance.get() == this) instance.reset();
}
