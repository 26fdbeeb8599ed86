/*
 * Clears the label before asking the manager for a dialogue by textName, so when none comes back
 * the label stays empty rather than showing the previous line.
 */
#include "menus/flow/LoadingTip.hpp"

#include "menus/dialogue/DialogueManager.hpp"
#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(LoadingTip) {
    t.field("textName", &LoadingTip::textName).field("label", &LoadingTip::label);
}

void LoadingTip::onEnabled() {
    if (!DialogueManager::instance || !label) return;
    label->setText("");
    if (DialogueManager* d = DialogueManager::instance->SetDialogue(textName))
        d->displayDialogue(label.get());
}
