/*
 * Maps four members of a bomb skill to named fields; CD_Unlock stays out, as run-time state the
 * cooldown routine switches.
 */
#include "menus/run_end/Bomb_skills.hpp"

#include "menus/buttons/UIfit.hpp"
#include "platform/core/FieldCodec.hpp"

void Bomb_skills::describe(bc::RecordBuilder<Bomb_skills>& b) {
    b.field("button", &Bomb_skills::button)
        .field("CD_UI", &Bomb_skills::CD_UI)
        .field("CD_Time", &Bomb_skills::CD_Time)
        .field("money", &Bomb_skills::money);
}
