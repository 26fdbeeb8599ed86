#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace bc {
class UiButton;
class UiImage;
}  // namespace bc
class UIfit;

// The store's two panels: one wide, the other narrow, switched by their buttons; and the close
// button back to the menu.
class StoreUI_Control : public bc::Component {
  public:
    bc::Ref<UIfit> L_UI;
    bc::Ref<UIfit> R_UI;
    bc::Ref<bc::UiImage> R_BG_IMG;
    bc::Ref<bc::UiButton> L_Button;
    bc::Ref<bc::UiButton> R_Button;
    bc::Ref<bc::UiButton> Close_Button;
    std::vector<bc::Ref<bc::GameObject>> img_Items_L;
    std::vector<bc::Ref<bc::GameObject>> img_Items_R;
    std::vector<bc::Ref<bc::GameObject>> icon_text_Items_L;
    std::vector<bc::Ref<bc::GameObject>> icon_text_Items_R;
    // 0: the left panel is wide, 1: the right one.
    int ShowIndex = 0;

    void ShowLeft();
    void ShowRight();
    void Close();

    void onFirstFrame() override;
    void onFrame() override;

  private:
    void showSide(bool left);
    bool m_closing = false;
};
