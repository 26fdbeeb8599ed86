#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// Each time its object is shown (the run-loading picture), a random line of a text resource is
// typed into its label by the scene's DialogueManager.
class LoadingTip : public bc::Component {
  public:
    std::string textName;
    bc::Ref<bc::UiText> label;

    void onEnabled() override;
};
