#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiButton.hpp"

// The back button (Escape on desktop) on the menu asks before the game ends: a small page with YES
// and NO. Back again, or NO, closes it.
class QuitConfirm : public bc::Component {
  public:
    bc::Ref<bc::GameObject> QuitPage;
    bc::Ref<bc::UiButton> YES_Button;
    bc::Ref<bc::UiButton> NO_Button;

    bool asking() const { return QuitPage && QuitPage->activeSelf(); }

    void onFirstFrame() override;
    void onFrame() override;
};
