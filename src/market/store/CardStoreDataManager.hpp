#pragma once

#include "platform/core/Vec2.hpp"
#include <string>
#include <vector>

#include "market/collection/CollectionItem_Lit.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace bc {
class CircularScrollList;
class LineChart;
class UiButton;
class UiImage;
class UiText;
}  // namespace bc
class CollectionManager;

// The store's data side: the selected item's labels and price chart, the goods grid, and buying and
// selling one unit at the current price against the saved money. A trade changes nothing unless
// its one write of the save file succeeded.
class CardStoreDataManager : public bc::Component {
  public:
    std::string STORE_SCENE_NAME;
    int MyMoney = 0;
    bc::Ref<bc::LineChart> chart;
    bc::Ref<bc::UiText> NowMoneyText;
    bc::Ref<bc::UiText> updateTimeText;
    bc::Ref<bc::UiText> YouHaveText;
    bc::Ref<bc::UiText> YourMoneyText;
    bc::Ref<bc::UiText> GoodMoneyUpRate;
    bc::Ref<bc::UiImage> MoneyUpState;
    bc::Ref<bc::UiImage> MainSP;
    // The selected record, by its position in the market's full list.
    int m_CollectionItem = 0;
    bc::Color ChartLineColor{0.949f, 0.761f, 0.188f, 1};
    bc::Ref<bc::UiButton> OUT_Button;
    bc::Ref<bc::UiButton> IN_Button;
    bc::Ref<bc::CircularScrollList> GoodsList;
    bc::Ref<bc::GameObject> cells_Box;
    std::vector<bc::Ref<bc::GameObject>> cellList;
    bool goodListSizeFit = true;
    std::vector<bc::Ref<bc::UiImage>> GoodsNowMoney;
    bc::Color MoneyUpdateColor{1, 1, 1, 1};
    bc::Color pre_color;
    float rate = 0.02f;

    // "00:SS:HH" for a countdown of t hundredths of a second.
    static std::string CountdownText(float t);
    // The first four characters of the move chance's shortest decimal text.
    static std::string RateText(float rate);

    // Buy one of the selected item; false when refused or when the save failed (nothing changed).
    bool Pur_Action();
    // Sell one of the selected item; false when refused or when the save failed (nothing changed).
    bool SaleAction();
    // The market's price-step handler.
    void UpdateChart();
    void SelectCell(bc::GameObject* cell, int index);
    CollectionItem_Lit* selected() const;

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

  private:
    void setUpGoodsList();
    // Square cells that fit the list's rectangle across and (all rows of the goods) down.
    void sizeCells();
    void onCell(bc::GameObject* cell, int index);
    void relightUnlockedCells();
    void hideMarkers();
    bool isWeapon(const CollectionItem_Lit& item) const;
    // One load-change-write; the market and MyMoney change only when the write succeeded.
    bool trade(int haveDelta, int moneyDelta, const char* what);
    bool m_started = false;
    bc::Vec2 m_sizedFor;  // the list's size the cells were last sized for
};
