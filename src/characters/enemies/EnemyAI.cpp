/*
 * Fills both countdowns at creation, so a new enemy waits checkPalyerTime before its first look
 * and fireTime before its first throw. Both running counters stay out of the field table.
 */
#include "characters/enemies/EnemyAI.hpp"

#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(EnemyAI) {
    t.field("checkEnable", &EnemyAI::checkEnable)
        .field("checkPalyerTime", &EnemyAI::checkPalyerTime)
        .field("HitLayer", &EnemyAI::HitLayer)
        .field("WallLayer", &EnemyAI::WallLayer)
        .field("FireBmob", &EnemyAI::FireBmob)
        .field("SelfBmob", &EnemyAI::SelfBmob)
        .field("fireTime", &EnemyAI::fireTime)
        .field("selfBombDistance", &EnemyAI::selfBombDistance);
}

void EnemyAI::onCreated() {
    time = checkPalyerTime;
    _fireTime = fireTime;
}
