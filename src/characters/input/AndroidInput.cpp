/*
 * Polls the named buttons each frame, writes their state to the shared VirtualInputManager and
 * fades the button images. It runs after KeyboardInput (-50 against -60), so the movement and jump
 * values written here replace the keyboard's for that frame. A press also goes through
 * ClickChangeColor, which resets the stored alphas that the fade at the end of onFrame lowers and
 * applyAlpha copies to the images.
 */
#include "characters/input/AndroidInput.hpp"

#include "characters/CharacterControl.hpp"
#include "characters/input/VirtualInputManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/input/Input.hpp"
#include "run/GameManager.hpp"

void ButtonImg::describe(bc::RecordBuilder<ButtonImg>& b) {
    b.field("ButtonImgs", &ButtonImg::ButtonImgs)
        .field("ButtonName", &ButtonImg::ButtonName)
        .field("a_BG", &ButtonImg::a_BG)
        .field("a_ICON", &ButtonImg::a_ICON);
}

// After the keyboard, so that a touch throw's direction wins over the pointer's on its frame.
BC_COMPONENT(AndroidInput) {
    t.field("L_MoveButton_Name", &AndroidInput::L_MoveButton_Name)
        .field("R_MoveButton_Name", &AndroidInput::R_MoveButton_Name)
        .field("Jump_MoveButton_Name", &AndroidInput::Jump_MoveButton_Name)
        .field("Fire_MoveButton_Name", &AndroidInput::Fire_MoveButton_Name)
        .field("ButtonImgs", &AndroidInput::ButtonImgs)
        .field("beginUndisplay", &AndroidInput::beginUndisplay)
        .field("indisplay_rate", &AndroidInput::indisplay_rate)
        .executionOrder(-50);
}

void AndroidInput::onCreated() {
    bc::ButtonBinding down;
    down.keys = {"s", "down"};
    down.padButtons = {"dpdown"};
    down.padAxis = "lefty";
    down.padAxisSign = 1;  // the stick's y grows downwards
    // Bound at creation, so the name is known before onFrame first asks for it.
    world().service<bc::Input>().setBinding(kDownButtonName, down);
}

void AndroidInput::onFrame() {
    Fernkit::VirtualInputManager& in = *Fernkit::VirtualInputManager::Instance();
    in.MoveDown = bc::Input::getButton(kDownButtonName);
    if (bc::Input::getButton(L_MoveButton_Name)) {
        in.MoveLeft = true;
        ClickChangeColor(L_MoveButton_Name);
    } else {
        in.MoveLeft = false;
    }
    if (bc::Input::getButton(R_MoveButton_Name)) {
        in.MoveRight = true;
        ClickChangeColor(R_MoveButton_Name);
    } else {
        in.MoveRight = false;
    }
    // Reacts to the press itself, unlike the move buttons, so holding the button does not jump
    // again.
    if (bc::Input::getButtonDown(Jump_MoveButton_Name)) {
        in.Jump = true;
        ClickChangeColor(Jump_MoveButton_Name);
    } else {
        in.Jump = false;
    }
    // There is no else branch: without a press, Fire and fireDir keep what the keyboard component
    // wrote this frame.
    if (bc::Input::getButtonDown(Fire_MoveButton_Name)) {
        ClickChangeColor(Fire_MoveButton_Name);
        in.Fire = true;
        // Facing right when there is no player to ask (a scene set up wrong).
        bc::GameObject* player = GameManager::instance ? GameManager::instance->player.get() : nullptr;
        const CharacterControl* c = player ? player->getComponent<CharacterControl>() : nullptr;
        // Throws up at 45 degrees towards the facing side: a mFiredir of 1 gives about (0.71,
        // 0.71).
        in.fireDir = bc::Vec2(c ? c->mFiredir : 1.f, 1).normalized();
    }
    if (beginUndisplay) {
        for (ButtonImg& b : ButtonImgs) {
            // Removes a fixed share per frame: at 0.09 a background goes from 0.5 to 0.455 to
            // 0.414. A held move button is reset before this step, so it stays at 0.455, with its
            // icon at 0.91.
            b.a_BG = b.a_BG + (0 - b.a_BG) * indisplay_rate;
            b.a_ICON = b.a_ICON + (0 - b.a_ICON) * indisplay_rate;
            applyAlpha(b);
        }
    }
}

// Starts the fade for all images even if no entry has this name; only the first match lights up.
void AndroidInput::ClickChangeColor(const std::string& name) {
    beginUndisplay = true;
    for (ButtonImg& b : ButtonImgs) {
        if (b.ButtonName != name) continue;
        b.a_BG = 0.5f;
        b.a_ICON = 1;
        return;
    }
}

// A missing image or icon is skipped, while the alphas in the record go on changing without it.
void AndroidInput::applyAlpha(const ButtonImg& b) {
    bc::UiImage* bg = b.ButtonImgs.get();
    if (!bg) return;
    bg->color.a = b.a_BG;
    bc::Transform& t = bg->transform();
    if (t.childCount() == 0) return;
    if (auto* icon = t.child(0)->gameObject().getComponent<bc::UiGraphic>()) icon->color.a = b.a_ICON;
}
