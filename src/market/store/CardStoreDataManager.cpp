/*
 * Trades units of the market's selected item and keeps the store's widgets in step with it.
 * onFirstFrame loads the money, fills the chart and attaches the button, list and market handlers;
 * until it has finished, onFrame does nothing. onFrame then refreshes the labels and builds the
 * goods grid once the layout has settled. A click on an unlocked cell moves m_CollectionItem,
 * which selected() turns into a record in the market's own list. Price steps arrive through
 * UpdateChart, and both buttons end in trade(), which writes the save before it changes the live
 * record and MyMoney.
 */
#include "market/store/CardStoreDataManager.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "market/store/StoreItemSprite.hpp"
#include "menus/buttons/UIfit.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/CircularScrollList.hpp"
#include "platform/ui/LineChart.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiText.hpp"

// State built up at run time, such as MyMoney, m_CollectionItem and cellList, is not registered
// here.
BC_COMPONENT(CardStoreDataManager) {
    t.field("chart", &CardStoreDataManager::chart)
        .field("NowMoneyText", &CardStoreDataManager::NowMoneyText)
        .field("updateTimeText", &CardStoreDataManager::updateTimeText)
        .field("YouHaveText", &CardStoreDataManager::YouHaveText)
        .field("YourMoneyText", &CardStoreDataManager::YourMoneyText)
        .field("GoodMoneyUpRate", &CardStoreDataManager::GoodMoneyUpRate)
        .field("MoneyUpState", &CardStoreDataManager::MoneyUpState)
        .field("MainSP", &CardStoreDataManager::MainSP)
        .field("ChartLineColor", &CardStoreDataManager::ChartLineColor)
        .field("OUT_Button", &CardStoreDataManager::OUT_Button)
        .field("IN_Button", &CardStoreDataManager::IN_Button)
        .field("GoodsList", &CardStoreDataManager::GoodsList)
        .field("goodListSizeFit", &CardStoreDataManager::goodListSizeFit)
        .field("GoodsNowMoney", &CardStoreDataManager::GoodsNowMoney)
        .field("MoneyUpdateColor", &CardStoreDataManager::MoneyUpdateColor)
        .field("rate", &CardStoreDataManager::rate);
}

namespace {

// The market's handler, holding the store weakly: once the store is gone it does nothing, and the
// store can tell its own handler from another's when it clears it.
struct StorePriceStep {
    bc::Ref<CardStoreDataManager> store;
    void operator()() const {
        if (CardStoreDataManager* s = store.get()) s->UpdateChart();
    }
};

// The marker is the cell's first child by position, so a child put in front of it would be
// switched on and off instead. The result is null for a missing or childless cell.
bc::GameObject* markerOf(bc::GameObject* cell) {
    if (!cell) return nullptr;
    const auto& ch = cell->transform().children();
    return ch.empty() ? nullptr : ch.front();
}

}  // namespace

// For t = 250 the whole hundreds give the seconds, 02, and the remainder gives 50, so the text is
// 00:02:50.
std::string CardStoreDataManager::CountdownText(float t) {
    const int ti = int(t);
    const std::string seconds = t / 100.f <= 0 ? "00" : "0" + std::to_string(ti / 100);
    const int h = ti % 100;
    const std::string hundredths = (h < 10 ? "0" : "") + std::to_string(h);
    return "00:" + seconds + ":" + hundredths;
}

// The text is cut, not rounded: 0.129 gives 0.12. to_chars writes no terminating zero, so the
// string is built up to r.ptr.
std::string CardStoreDataManager::RateText(float rate) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, rate);
    std::string s(buf, r.ptr);
    return s.size() > 4 ? s.substr(0, 4) : s;
}

// Looks the record up afresh on each call and returns a pointer into the market's vector. Use it
// at once: it dangles if that vector reallocates. A missing market or a position outside the list
// gives null.
CollectionItem_Lit* CardStoreDataManager::selected() const {
    CollectionManager* m = CollectionManager::instance.get();
    if (!m || m_CollectionItem < 0 || size_t(m_CollectionItem) >= m->collectionItems_Total.size())
        return nullptr;
    return &m->collectionItems_Total[size_t(m_CollectionItem)];
}

void CardStoreDataManager::onFirstFrame() {
    // Remembered so that UpdateChart can ignore price steps that come while another scene is
    // active.
    STORE_SCENE_NAME = world().scenes().activeSceneName();
    // From here on MyMoney is the store's working copy: the labels and the purchase check read it,
    // and trade() moves it along with the file.
    if (Save::instance) MyMoney = Save::instance->mLoad().Money;
    CollectionManager* market = CollectionManager::instance.get();
    // Returning here leaves m_started false and the buttons without handlers, so the store stays
    // idle.
    if (!market || market->collectionItems_Total.empty()) {
        bc::logError("CardStoreDataManager: no market with items; the store shows nothing to trade");
        return;
    }
    bc::GameObject* arrow = world().find("Main Camera/UICanvas/R_BIG/R_Small/MoneyUpState/StateIMG");
    bc::logInfo(std::string("Store arrow image: ") +
                (arrow && arrow->getComponent<bc::UiImage>() ? "found" : "missing"));
    if (GoodsList) cells_Box = GoodsList->content();

    // Position 0 exists because the list was just found not to be empty, so selected() can be
    // dereferenced below.
    m_CollectionItem = 0;
    CollectionItem_Lit& item = *selected();
    bc::logInfo("Store selects item " + std::to_string(item._ID));
    if (NowMoneyText) NowMoneyText->text = std::to_string(item.nowMoney) + "$";

    if (chart) {
        // Starts from an empty chart so that series 0 is the one added here. The prices go in at x
        // = 0, 1, 2 and so on, and UpdateChart later rewrites those points by index, so they have
        // to exist first.
        chart->removeAllData();
        chart->addSeries();
        for (int i = 0; i < chart->seriesCount(); ++i) {
            auto* s = chart->series(i);
            s->lineWidth = 4;
            s->lineColor = ChartLineColor;
            s->showSymbols = true;
            s->symbolSize = 32;
        }
        int x = 0;
        for (int price : item.Money) chart->addData(0, float(x++), float(price));
    }

    market->SetUpdateAction(StorePriceStep{bc::Ref<CardStoreDataManager>(this)});
    // The handlers hold a Ref and test it before use, so a click or list event that comes after
    // the store is gone does nothing.
    bc::Ref<CardStoreDataManager> self(this);
    if (OUT_Button)
        OUT_Button->onClick.addListener([self] {
            if (self) self->SaleAction();
        });
    if (IN_Button)
        IN_Button->onClick.addListener([self] {
            if (self) self->Pur_Action();
        });
    if (GoodsList) {
        GoodsList->onRefresh.addListener([self](bc::GameObject*) {
            if (self) self->relightUnlockedCells();
        });
        GoodsList->onEndDrag.addListener([self](bc::GameObject*) {
            if (self) self->hideMarkers();
        });
    }
    // Taken before a price step can tint the labels; read later, it could pick up the flash colour
    // and the labels would fade back to that. The first label's colour serves for the whole group.
    if (!GoodsNowMoney.empty() && GoodsNowMoney.front()) pre_color = GoodsNowMoney.front()->color;
    // Set last, so onFrame does not work with a half-prepared store.
    m_started = true;
}

void CardStoreDataManager::onFrame() {
    CollectionItem_Lit* item = m_started ? selected() : nullptr;
    if (!item) return;
    if (YouHaveText) YouHaveText->text = std::to_string(item->youHave);
    if (YourMoneyText) YourMoneyText->text = std::to_string(MyMoney) + "$";
    // The market needs no null test here: selected() would have returned null without it.
    if (updateTimeText) updateTimeText->text = CountdownText(CollectionManager::instance->time);
    if (MainSP) MainSP->sprite = StoreItemSprite::of(*item);
    if (GoodMoneyUpRate) GoodMoneyUpRate->text = RateText(item->MoneyUpRandomRate);
    if (goodListSizeFit && GoodsList) {
        UIfit* own = GoodsList->gameObject().getComponent<UIfit>();
        UIfit* parent = nullptr;
        if (auto* p = GoodsList->transform().parent()) parent = p->gameObject().getComponent<UIfit>();
        // Cells sized before the layout settles would get the wrong side. The list must have a
        // UIfit of its own that has finished; one on the parent is waited for if there is one.
        if (own && own->uiFit_Finish && (!parent || parent->uiFit_Finish)) {
            // Cleared so that the grid is built once; later frames take the other branch, which
            // just watches for a new size.
            goodListSizeFit = false;
            setUpGoodsList();
        }
    } else if (GoodsList) {
        // The screen changed shape (a window resized, a phone turned, or its size learned late).
        const bc::UiRect* r = GoodsList->gameObject().getComponent<bc::UiRect>();
        // An exact comparison is enough, because m_sizedFor is a plain copy of sizeDelta and
        // differs only if the rectangle changed.
        if (r && (r->sizeDelta.x != m_sizedFor.x || r->sizeDelta.y != m_sizedFor.y)) {
            sizeCells();
            GoodsList->relayout();
        }
    }
    // Covers the share rate of the remaining distance on each frame. At 0.02 a channel going from
    // 1 to 0.5 passes 0.99 and then 0.9802, so the fade slows as it nears the end and runs faster
    // at a higher frame rate.
    for (auto& im : GoodsNowMoney) {
        if (!im) continue;
        bc::Color& c = im->color;
        c.r += (pre_color.r - c.r) * rate;
        c.g += (pre_color.g - c.g) * rate;
        c.b += (pre_color.b - c.b) * rate;
        c.a += (pre_color.a - c.a) * rate;
    }
}

void CardStoreDataManager::setUpGoodsList() {
    bc::CircularScrollList& list = *GoodsList;
    // Sizing comes first because it sets both the list's cellSize and the m_sizedFor that is
    // logged next.
    sizeCells();
    bc::logInfo("Goods list size: " + std::to_string(m_sizedFor.x) + " x " + std::to_string(m_sizedFor.y));
    // Emptied before the list is initialised, since onCell appends the cells as they are handed
    // over.
    cellList.clear();
    bc::Ref<CardStoreDataManager> self(this);
    list.init([self](bc::GameObject* cell, int index) {
        if (self) self->onCell(cell, index);
    });
    list.showList(int(CollectionManager::instance->collectionItems_Total.size()));
}

void CardStoreDataManager::sizeCells() {
    bc::CircularScrollList& list = *GoodsList;
    const bc::UiRect* r = list.gameObject().getComponent<bc::UiRect>();
    m_sizedFor = r ? r->sizeDelta : bc::Vec2{};
    // At least one column, which keeps the divisions below from dividing by zero.
    const int n = std::max(1, list.rowCount);
    // The gaps between the columns come off first: a width of 620 with spacing 10 and 3 columns
    // leaves 600, so 200 per cell.
    float side = (m_sizedFor.x - list.spacing * float(n - 1)) / float(n);
    // On a wide screen the width's cells would leave the last row cut off at the list's bottom:
    // then the height sets their size, so every cell shows whole.
    const size_t count = CollectionManager::instance ? CollectionManager::instance->collectionItems_Total.size() : 0;
    // Rounds up, so a part-filled row counts as a row: 7 items in 3 columns make 3 rows. With a
    // height of 500 and spacing 10 those rows allow 160, which then wins over a side of 200 from
    // the width.
    const int rows = int((count + size_t(n) - 1) / size_t(n));
    if (rows > 0) side = std::min(side, (m_sizedFor.y - list.spacing * float(rows - 1)) / float(rows));
    // A list smaller than its own gaps would give a negative side.
    side = std::max(side, 0.f);
    list.cellSize = {side, side};
}

// The list counts cells from 1 and the market's records from 0, so cell 1 shows record 0. An index
// outside the list leaves the cell as it was.
void CardStoreDataManager::onCell(bc::GameObject* cell, int index) {
    CollectionManager* m = CollectionManager::instance.get();
    if (!m || index < 1 || size_t(index) > m->collectionItems_Total.size()) return;
    const CollectionItem_Lit& item = m->collectionItems_Total[size_t(index - 1)];
    if (auto* im = cell->getComponent<bc::UiImage>()) {
        im->sprite = StoreItemSprite::of(item);
        // Half-transparent black turns the picture of a locked item into a silhouette;
        // relightUnlockedCells sets white once the item is unlocked.
        if (!item.unlock) im->color = {0, 0, 0, 0.5f};
    }
    if (auto* marker = markerOf(cell)) marker->setActive(false);
    // A cell that is handed over twice is listed twice, which just means its marker is hidden
    // twice.
    cellList.emplace_back(cell);
    auto* pe = cell->getComponent<bc::PointerEvents>();
    if (!pe) pe = cell->addComponent<bc::PointerEvents>();
    // Without this, a cell handed over again would keep its old listener too, and one click would
    // select two indexes in turn.
    pe->onClick.removeAllListeners();
    bc::Ref<CardStoreDataManager> self(this);
    pe->onClick.addListener([self, index](bc::GameObject* c) {
        if (self) self->SelectCell(c, index);
    });
}

void CardStoreDataManager::SelectCell(bc::GameObject* cell, int index) {
    // Done before the checks, so a click on a locked cell also clears the marker while the
    // selection stays where it was.
    hideMarkers();
    CollectionManager* m = CollectionManager::instance.get();
    if (!m || index < 1 || size_t(index) > m->collectionItems_Total.size()) return;
    // The cell's own record: the same as the first record with the cell's picture when every item
    // has a picture of its own, and still the right one when two share one.
    CollectionItem_Lit& item = m->collectionItems_Total[size_t(index - 1)];
    if (!item.unlock) return;
    if (auto* marker = markerOf(cell)) marker->setActive(true);
    // Neither the chart nor the price label is redrawn here; they follow the new selection at the
    // next UpdateChart.
    m_CollectionItem = index - 1;
    m->time = 0;
}

void CardStoreDataManager::hideMarkers() {
    for (auto& c : cellList)
        if (auto* marker = markerOf(c.get())) marker->setActive(false);
}

// Finds cells by name among the content's children: record 3 lights the child named 3. It
// brightens cells and does not darken any, so an item that is still locked keeps its tint.
void CardStoreDataManager::relightUnlockedCells() {
    CollectionManager* m = CollectionManager::instance.get();
    bc::GameObject* box = cells_Box.get();
    if (!m || !box) return;
    for (size_t i = 0; i < m->collectionItems_Total.size(); ++i) {
        if (!m->collectionItems_Total[i].unlock) continue;
        for (bc::GameObject* c : box->transform().children())
            if (c->name() == std::to_string(i)) {
                if (auto* im = c->getComponent<bc::UiImage>()) im->color = {1, 1, 1, 1};
                break;
            }
    }
}

void CardStoreDataManager::UpdateChart() {
    if (world().scenes().activeSceneName() != STORE_SCENE_NAME) return;
    CollectionItem_Lit* item = selected();
    if (!item) return;
    if (chart) {
        int i = 0;
        for (int price : item->Money) chart->updateData(0, i++, float(price));
    }
    // The arrow compares the last two prices, so it needs two of them. 100 then 120 points up;
    // equal prices count as not up and flip the image through a y scale of -1.
    if (MoneyUpState && item->Money.size() >= 2) {
        const bool up = item->Money.back() > item->Money[item->Money.size() - 2];
        MoneyUpState->transform().setLocalScale({1, up ? 1.f : -1.f, 1});
    }
    if (NowMoneyText) NowMoneyText->text = std::to_string(item->nowMoney) + "$";
    // Just starts the flash; onFrame fades the labels back to pre_color.
    for (auto& im : GoodsNowMoney)
        if (im) im->color = MoneyUpdateColor;
}

// With four weapon items, ids 0 to 3 count as weapons. trade() asks this to decide whether
// MyBombNum moves too.
bool CardStoreDataManager::isWeapon(const CollectionItem_Lit& item) const {
    // Records are bound to templates by list position, and the weapon items come first.
    CollectionManager* m = CollectionManager::instance.get();
    return m && item._ID >= 0 && size_t(item._ID) < m->weaponItems.size();
}

bool CardStoreDataManager::Pur_Action() {
    CollectionItem_Lit* item = selected();
    if (!item) return false;
    // A price at or below zero would pay the buyer; the market can drift there.
    if (item->nowMoney <= 0 || MyMoney < 1 || MyMoney < item->nowMoney) return false;
    // At the top of the range one more would be paid for and not held.
    if (item->youHave == std::numeric_limits<int>::max()) return false;
    // The price is above zero here, so negating it cannot overflow.
    return trade(+1, -item->nowMoney, "purchase");
}

bool CardStoreDataManager::SaleAction() {
    CollectionItem_Lit* item = selected();
    if (!item) return false;
    // A unit must be held, and a price of zero or less would give it away or charge the seller.
    if (item->youHave <= 0 || item->nowMoney <= 0) return false;
    return trade(-1, +item->nowMoney, "sale");
}

// Shared end of buying and selling; the callers have already checked price, money and count. At a
// price of 50 a purchase passes +1 and -50, a sale -1 and +50. A missing save, market or selection
// refuses the trade before anything has changed.
bool CardStoreDataManager::trade(int haveDelta, int moneyDelta, const char* what) {
    CollectionManager* m = CollectionManager::instance.get();
    Save* save = Save::instance.get();
    CollectionItem_Lit* item = selected();
    if (!m || !save || !item) {
        bc::logError(std::string("Store: no save or market; the ") + what + " is refused");
        return false;
    }
    // Bomb count, money and list in one write, so no crash between two writes can mint a bomb.
    SaveData d = save->mLoad();
    // Counts stop at the top of the int range and never go below 0.
    const int have = std::max(0, bc::saturatingAdd(item->youHave, haveDelta));
    const int money = std::max(0, bc::saturatingAdd(MyMoney, moneyDelta));
    // Works on the stock just loaded from the save; for other items the loaded number is written
    // back as it was.
    if (isWeapon(*item)) d.MyBombNum = std::max(0, bc::saturatingAdd(d.MyBombNum, haveDelta));
    d.Money = money;
    d.collectionItems_tatol = m->collectionItems_Total;
    // The new count goes into the copied list, so the market's own record keeps its old count
    // until the write has been tried.
    d.collectionItems_tatol[size_t(m_CollectionItem)].youHave = have;
    // A failed write keeps the record in memory, so the trade stands there as well; the next write
    // that succeeds saves both.
    if (!save->mSave(d))
        bc::logError(std::string("Store: the ") + what + " could not be saved yet; it is kept until a save succeeds");
    // Reached whether or not the write succeeded, and true is returned in both cases.
    item->youHave = have;
    MyMoney = money;
    return true;
}

void CardStoreDataManager::onDestroyed() {
    // The market outlives the store: leave it a no-op instead of a handler into a dead store.
    CollectionManager* m = CollectionManager::instance.get();
    if (!m) return;
    // target() gives null when the market holds no handler or one of another type, and the second
    // test spares a handler that belongs to another store. StorePriceStep is a named struct so
    // that it can be asked for here.
    if (auto* h = m->UpdateAction.target<StorePriceStep>(); h && h->store.target() == this)
        m->SetUpdateAction({});
}
