#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"

// One page of a UI_Manager. Pages with the same MenuID show together; the page's buttons are the
// objects shown and hidden with it, and the two bar offsets say where the manager's bars rest.
class UI_Item : public bc::Component {
  public:
    int MenuID = 0;
    std::vector<bc::Ref<bc::GameObject>> buttons;
    bc::Vec2 L_Bar_POS;
    bc::Vec2 R_Bar_POS;
    bc::Vec2 L_Bar_POS_W;
    bc::Vec2 R_Bar_POS_W;

    // The page's position plus the offset, kept in L_Bar_POS / R_Bar_POS.
    bc::Vec2 Get_L_Bar_Pos();
    bc::Vec2 Get_R_Bar_Pos();
};
