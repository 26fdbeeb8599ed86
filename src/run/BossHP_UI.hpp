#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// The boss's hit-point bar in the world: a line whose x scale eases to the share of hit points
// left, and the number beside it. GameManager feeds it, moves it and shows it.
class BossHP_UI : public bc::Component {
  public:
    int HP_NOW = 1;
    int HP_MAX = 1;
    bc::Ref<bc::GameObject> HP_Line;
    bc::Ref<bc::WorldText> HP_Txet;
    float hpDeRate = 0.2f;

    void onFrame() override;

    // Share of hit points left; a maximum of 0 or less reads as an empty bar, never inf or NaN.
    float ratio() const;
};
