#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiButton.hpp"

class UI_Item;

// A page controller: the pages whose MenuID equals the current page's are shown with their
// buttons, every other page is hidden, and two bars glide to the current page's bar positions.
// Serves the menu scene and the end screen of the run scenes; keep it on an object that stays
// active, with the pages under their own parent.
class UI_Manager : public bc::Component {
  public:
    bc::Ref<bc::GameObject> bar_L;
    bc::Ref<bc::GameObject> bar_R;
    std::vector<bc::Ref<UI_Item>> uI_Items;
    bc::Ref<UI_Item> _now_uiitem;
    bc::Ref<bc::UiButton> dead_Button;
    float rate = 0.1f;

    UI_Item* now_uiitem() const { return _now_uiitem.get(); }
    // A page other than the current one is shown first, then becomes the current page.
    void now_uiitem(UI_Item* page);
    // id >= 0: show the pages with that MenuID, hide the rest. id < 0: hide every page and the
    // first page's parent (the whole screen), and make the first page current.
    void SetUI(int id, const std::vector<bc::Ref<UI_Item>>& pages);

    void onFirstFrame() override;
    void onFrame() override;

  private:
    void setPage(int index);
    void moveBars();
    void onDeadButton();
    // Stops the run's music and footstep and starts the menu's, when there is an audio manager.
    static void menuMusic();
};
