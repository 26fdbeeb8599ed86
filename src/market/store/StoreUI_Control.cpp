/*
 * Switches the store between its left and right panels and leads back to the menu. showSide sets
 * the buttons, background, item groups and ShowIndex in one go; onFrame then applies ShowIndex to
 * the two panel fits, so the panel layout follows on the next frame rather than at the click. The
 * close button and the back button meet in Close, which lets the first request through and ignores
 * the rest.
 */
#include "market/store/StoreUI_Control.hpp"

#include "menus/flow/PauseMenu.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "menus/buttons/UIfit.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"

BC_COMPONENT(StoreUI_Control) {
    t.field("L_UI", &StoreUI_Control::L_UI)
        .field("R_UI", &StoreUI_Control::R_UI)
        .field("R_BG_IMG", &StoreUI_Control::R_BG_IMG)
        .field("L_Button", &StoreUI_Control::L_Button)
        .field("R_Button", &StoreUI_Control::R_Button)
        .field("Close_Button", &StoreUI_Control::Close_Button)
        .field("img_Items_L", &StoreUI_Control::img_Items_L)
        .field("img_Items_R", &StoreUI_Control::img_Items_R)
        .field("icon_text_Items_L", &StoreUI_Control::icon_text_Items_L)
        .field("icon_text_Items_R", &StoreUI_Control::icon_text_Items_R)
        .field("ShowIndex", &StoreUI_Control::ShowIndex);
}

namespace {
// Empty references in the list are skipped, so a slot may be left unset.
void setActive(std::vector<bc::Ref<bc::GameObject>>& objects, bool on) {
    for (auto& o : objects)
        if (o) o->setActive(on);
}
}  // namespace

void StoreUI_Control::onFirstFrame() {
    // Brings buttons, groups and ShowIndex into agreement, whatever state the scene was stored
    // with.
    showSide(true);
    bc::Ref<StoreUI_Control> self(this);
    if (L_Button)
        L_Button->onClick.addListener([self] {
            if (self) self->ShowLeft();
        });
    if (R_Button)
        R_Button->onClick.addListener([self] {
            if (self) self->ShowRight();
        });
    if (Close_Button)
        Close_Button->onClick.addListener([self] {
            if (self) self->Close();
        });
}

void StoreUI_Control::onFrame() {
    // The back button (Escape on desktop) leaves the store as its close button does.
    if (PauseMenu::backPressed()) Close();
    if (!L_UI || !R_UI) return;
    // Side 0 puts the shared edge values at 0.237 and 0.77, and side 1 swaps them. They are
    // written on each frame, so a change made elsewhere to these two fields does not last.
    if (ShowIndex == 0) {
        L_UI->R = 0.237f;
        R_UI->L = 0.77f;
    } else if (ShowIndex == 1) {
        L_UI->R = 0.77f;
        R_UI->L = 0.237f;
    }
}

void StoreUI_Control::ShowLeft() {
    showSide(true);
}

void StoreUI_Control::ShowRight() {
    showSide(false);
}

void StoreUI_Control::showSide(bool left) {
    // The button of the side on show is disabled, so the one that can be pressed is the one that
    // switches.
    if (L_Button) L_Button->interactable = !left;
    if (R_Button) R_Button->interactable = left;
    if (R_BG_IMG) R_BG_IMG->setEnabled(left);
    ShowIndex = left ? 0 : 1;
    setActive(img_Items_L, left);
    setActive(icon_text_Items_L, left);
    setActive(img_Items_R, !left);
    setActive(icon_text_Items_R, !left);
}

void StoreUI_Control::Close() {
    // One way out: a second tap (or back press) during the fade does nothing.
    if (m_closing) return;
    // Set before the transition is asked for and not reset, so this object starts one scene change
    // at most.
    m_closing = true;
    if (Close_Button) Close_Button->interactable = false;
    // The transition manager is optional; without it the menu is loaded at once.
    if (SceneTransitionManager* t = SceneTransitionManager::instance.get()) {
        t->LoadScene("Menu_01", [] {});
        return;
    }
    bc::logWarn("StoreUI_Control: no scene transition in the store; loading the menu directly");
    world().scenes().loadScene("Menu_01");
}
