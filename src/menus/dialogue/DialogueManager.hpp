#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// Types a randomly picked line of the current text resource into a label, one character at a time.
class DialogueManager : public bc::Component {
  public:
    static inline bc::Ref<DialogueManager> instance;

    bc::RoutineHandle lastDialogue;
    int lastScentenceIndex = 0;
    std::vector<std::string> dia_text;

    void onCreated() override;

    // With a name: the lines of that resource become the text. Returns the manager, for chaining.
    DialogueManager* SetDialogue(const std::string& name = {});
    void displayDialogue(bc::UiText* text);

  private:
    bc::Routine ITypeSentence(std::string sentence, bc::Ref<bc::UiText> text);
};
