#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// The bomb stock and the money on the menu, as saved.
class MainMenu_UI : public bc::Component {
  public:
    bc::Ref<bc::WorldText> BombNum_Text;
    bc::Ref<bc::WorldText> MyMoney_Text;

    void onFrame() override;
};
