/*
 * SetDialogue loads the lines and displayDialogue draws one and starts a routine that types it
 * into the label. lastDialogue holds that routine, so a new line can cut off the one still being
 * typed.
 */
#include "menus/dialogue/DialogueManager.hpp"

#include "menus/dialogue/Resources_LoadText.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Random.hpp"

BC_COMPONENT(DialogueManager) {}

void DialogueManager::onCreated() {
    instance = this;
}

DialogueManager* DialogueManager::SetDialogue(const std::string& name) {
    if (!name.empty()) {
        const auto queue = Resources_LoadText::LoadText_Queue_CN(name);
        dia_text.assign(queue.begin(), queue.end());
        lastScentenceIndex = 0;
    }
    return instance.get();
}

void DialogueManager::displayDialogue(bc::UiText* text) {
    // With a single line the draw below could only give index 0, which equals lastScentenceIndex,
    // and the loop would never end.
    if (dia_text.size() < 2 || !text) return;
    int index;
    do {
        index = bc::Random::range(0, int(dia_text.size()));
    } while (index == lastScentenceIndex);
    // Without the stop, two routines would mix their characters when given the same label.
    if (lastDialogue) stopRoutine(lastDialogue);
    lastDialogue = startRoutine(ITypeSentence(dia_text[size_t(index)], text));
}

// The sentence is taken by value: the routine outlives the call, and SetDialogue may replace
// dia_text meanwhile.
bc::Routine DialogueManager::ITypeSentence(std::string sentence, bc::Ref<bc::UiText> text) {
    if (!text) co_return;
    text->setText("");
    // One character at a time, a UTF-8 sequence being one character.
    for (size_t i = 0; i < sentence.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(sentence[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // Checked again after each wait, because the label may have gone while the routine slept.
        if (!text) co_return;
        text->text += sentence.substr(i, len);
        i += len;
        co_await bc::WaitForSeconds{0.01f};
    }
}
