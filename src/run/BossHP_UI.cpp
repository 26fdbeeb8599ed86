/*
 * Eases the boss bar's line towards the hit points left, writes the number and switches its own
 * object off at 0 or below.
 */
#include "run/BossHP_UI.hpp"

#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"

BC_COMPONENT(BossHP_UI) {
    t.field("HP_NOW", &BossHP_UI::HP_NOW)
        .field("HP_MAX", &BossHP_UI::HP_MAX)
        .field("HP_Line", &BossHP_UI::HP_Line)
        .field("HP_Txet", &BossHP_UI::HP_Txet)
        .field("hpDeRate", &BossHP_UI::hpDeRate);
}

float BossHP_UI::ratio() const {
    return HP_MAX > 0 ? float(HP_NOW) / float(HP_MAX) : 0.f;
}

void BossHP_UI::onFrame() {
    if (bc::GameObject* line = HP_Line.get()) {
        bc::Vec3 s = line->transform().localScale();
        // Closes a fixed share of the gap per frame: at rate 0.2, going from 1 to 0.5 gives 0.9,
        // then 0.82.
        s.x = bc::lerp(s.x, ratio(), hpDeRate);
        line->transform().setLocalScale(s);
    }
    if (HP_Txet) HP_Txet->setText(std::to_string(HP_NOW));
    if (HP_NOW <= 0) gameObject().setActive(false);
}
