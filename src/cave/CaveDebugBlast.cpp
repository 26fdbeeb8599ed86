/*
 * Turns a press of "b" into a break near the player, sent to whichever of the two tilemaps exists.
 * Without a run manager or player the key does nothing.
 */
#include "cave/CaveDebugBlast.hpp"

#include "bombs/AttackStone.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/input/Input.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(CaveDebugBlast) {
    t.field("r", &CaveDebugBlast::r).field("offsetY", &CaveDebugBlast::offsetY);
}

void CaveDebugBlast::onFrame() {
    if (!bc::Input::getKeyDown("b")) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->player) return;
    const bc::Vec3 p = gm->player->transform().position();
    // With the default offset, a player at y 3 gives a centre at y 2.4.
    const bc::Vec2 at{p.x, p.y + offsetY};
    if (DestoryTilemap* d = gm->destoryTilemap.get()) d->checkTileMapeDestory(at, r);
    if (AttackStone* s = gm->attackStoneTilemap.get()) s->checkTileMapeDestory(at, r);
}
