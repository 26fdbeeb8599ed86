/*
 * Reads the save again each frame, so a change to it shows without any notification; with no Save
 * instance the texts keep what they had.
 */
#include "menus/main_menu/MainMenu_UI.hpp"

#include <string>

#include "market/save/Save.hpp"
#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(MainMenu_UI) {
    t.field("BombNum_Text", &MainMenu_UI::BombNum_Text).field("MyMoney_Text", &MainMenu_UI::MyMoney_Text);
}

void MainMenu_UI::onFrame() {
    if (!Save::instance) return;
    if (BombNum_Text) BombNum_Text->setText(std::to_string(Save::instance->mLoad().MyBombNum));
    if (MyMoney_Text) MyMoney_Text->setText(std::to_string(Save::instance->mLoad().Money));
}
