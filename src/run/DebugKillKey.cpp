/*
 * Turns an F8 press into zero hit points for GameManager's player, doing nothing if the manager,
 * player or CharacterControl is absent.
 */
#include "run/DebugKillKey.hpp"

#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/input/Input.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(DebugKillKey) {}

void DebugKillKey::onFrame() {
    if (!bc::Input::getKeyDown("f8") || !GameManager::instance || !GameManager::instance->player) return;
    if (auto* c = GameManager::instance->player->getComponent<CharacterControl>()) c->HP_NOW(0);
}
