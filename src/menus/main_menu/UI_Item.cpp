/*
 * Works out the two bars' resting points from the page's current position on each call, so a page
 * that moves takes its targets along.
 */
#include "menus/main_menu/UI_Item.hpp"

#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(UI_Item) {
    t.field("MenuID", &UI_Item::MenuID)
        .field("buttons", &UI_Item::buttons)
        .field("L_Bar_POS_W", &UI_Item::L_Bar_POS_W)
        .field("R_Bar_POS_W", &UI_Item::R_Bar_POS_W);
}

bc::Vec2 UI_Item::Get_L_Bar_Pos() {
    L_Bar_POS = transform().position().xy() + L_Bar_POS_W;
    return L_Bar_POS;
}

bc::Vec2 UI_Item::Get_R_Bar_Pos() {
    R_Bar_POS = transform().position().xy() + R_Bar_POS_W;
    return R_Bar_POS;
}
