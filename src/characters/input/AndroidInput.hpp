#pragma once

#include <string>
#include <vector>

#include "characters/input/ButtonImg.hpp"
#include "platform/core/Component.hpp"

// The on-screen touch buttons (and whatever else drives the four named buttons: keys, gamepad).
// After the first press every button image fades; a pressed button flashes back.
class AndroidInput : public bc::Component {
  public:
    std::string L_MoveButton_Name = "Player_L_Move";
    std::string R_MoveButton_Name = "Player_R_Move";
    std::string Jump_MoveButton_Name = "Player_Jump_Move";
    std::string Fire_MoveButton_Name = "Player_Fire";
    std::vector<ButtonImg> ButtonImgs;
    bool beginUndisplay = false;
    float indisplay_rate = 0.09f;

    // Not one of the four touch buttons: keys and gamepad only.
    static constexpr const char* kDownButtonName = "Player_Down_Move";

    void onCreated() override;
    void onFrame() override;
    void ClickChangeColor(const std::string& name);

  private:
    static void applyAlpha(const ButtonImg& b);
};
