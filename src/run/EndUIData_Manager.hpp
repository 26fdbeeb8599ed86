#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// Counts up the run's results on the end screen, one after the other: stones, money, the play
// time and the bombs earned. Starts once, the first frame its screen is showing.
class EndUIData_Manager : public bc::Component {
  public:
    bc::Ref<bc::GameObject> EndUI;
    bc::Ref<bc::UiText> Stone_Text;
    bc::Ref<bc::UiText> Money_Text;
    bc::Ref<bc::UiText> Timer_Text;
    bc::Ref<bc::UiText> Bomb_Text;
    bool startCalcData = true;

    void onFrame() override;

    bc::Routine I_SetStone();
    bc::Routine I_SetMoney();
    bc::Routine I_SetTime();
    bc::Routine I_SetBomb();
};
