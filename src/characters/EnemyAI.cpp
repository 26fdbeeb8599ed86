/*
 * Registers checkEnable so component data can set it by name.
 */
#include "characters/EnemyAI.hpp"

#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(EnemyAI) {
    t.field("checkEnable", &EnemyAI::checkEnable);
}
