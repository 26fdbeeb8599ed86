/*
 * Builds a grid of template copies under a "Content" child and scrolls it by moving that child,
 * whose anchored y is the scroll position itself. showList makes the cells and relayout reuses
 * them; both go through setContentHeight and place, so height and positions agree. Drags arrive
 * from PointerEvents and end in scroll, which clamps the move and reports it. init must come
 * before showList for its callback to see the cells.
 */
#include "platform/ui/CircularScrollList.hpp"

#include <algorithm>
#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiRect.hpp"

namespace bc {

BC_COMPONENT(CircularScrollList) {
    t.field("rowCount", &CircularScrollList::rowCount)
        .field("spacing", &CircularScrollList::spacing)
        .field("cellSize", &CircularScrollList::cellSize)
        .field("cellTemplate", &CircularScrollList::cellTemplate);
}

void CircularScrollList::onCreated() {
    // A second call must not add the drag listeners again, or each movement would scroll twice.
    if (m_hooked) return;
    m_hooked = true;
    GameObject& o = gameObject();
    if (!o.getComponent<UiMask>()) o.addComponent<UiMask>();
    auto* pe = o.getComponent<PointerEvents>();
    if (!pe) pe = o.addComponent<PointerEvents>();
    pe->onDrag.addListener([this](GameObject*, Vec2 d) { scroll(d.y); });
    pe->onEndDrag.addListener([this](GameObject*) { onEndDrag.invoke(&gameObject()); });
}

void CircularScrollList::init(std::function<void(GameObject*, int)> onCell) {
    m_onCell = std::move(onCell);
}

GameObject* CircularScrollList::content() {
    Transform* t = transform().find("Content");
    if (t) return &t->gameObject();
    GameObject* c = world().createObject("Content", &gameObject());
    return c;
}

UiRect* CircularScrollList::contentRect() {
    GameObject* c = content();
    UiRect* r = c->getComponent<UiRect>();
    if (!r) r = c->addComponent<UiRect>();
    // The content spans the list's width and hangs from its top edge, so a larger
    // anchoredPosition.y lifts it and reveals lower rows. scroll depends on this.
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    return r;
}

void CircularScrollList::showList(int count) {
    UiRect* cr = contentRect();
    // Old cells leave at the end of the frame; until then they must not answer to the new names.
    for (auto& c : m_cells)
        if (GameObject* o = c.get()) {
            o->setName("");
            o->setActive(false);
            world().destroy(o);
        }
    m_cells.clear();
    GameObject* tmpl = cellTemplate.get();
    // With no cells wanted a template is not needed. Otherwise the list stays empty here, since
    // the old cells are already gone, and onRefresh is not called.
    if (!tmpl && count > 0) {
        logError("scroll list \"" + gameObject().name() + "\": no cell template");
        return;
    }
    setContentHeight(*cr, count);
    cr->anchoredPosition = {0, 0};
    for (int i = 0; i < count; ++i) {
        GameObject* cell = world().instantiate(*tmpl, std::nullopt, std::nullopt, &cr->gameObject());
        cell->setName(std::to_string(i));
        cell->setActive(true);
        place(*cell, i);
        m_cells.emplace_back(cell);
        if (m_onCell) m_onCell(cell, i + 1);
    }
    onRefresh.invoke(&gameObject());
}

void CircularScrollList::setContentHeight(UiRect& content, int count) const {
    const int perRow = std::max(rowCount, 1);
    // Rounds up so a part-filled row counts: 7 cells at 3 to a row give (7 + 2) / 3 = 3 rows. With
    // cells 32 high and spacing 4 the height is 3 * 32 + 2 * 4 = 104.
    const int rows = (std::max(count, 0) + perRow - 1) / perRow;
    content.sizeDelta = {0, rows > 0 ? rows * cellSize.y + (rows - 1) * spacing : 0};
}

void CircularScrollList::place(GameObject& cell, int i) const {
    const int perRow = std::max(rowCount, 1);
    UiRect* r = cell.getComponent<UiRect>();
    if (!r) r = cell.addComponent<UiRect>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->sizeDelta = cellSize;
    // y points up, so later rows go negative: cell 5 at 3 to a row, size 32 and spacing 4, lands
    // at (72, -36).
    r->anchoredPosition = {float(i % perRow) * (cellSize.x + spacing), -float(i / perRow) * (cellSize.y + spacing)};
}

// A cell whose reference is null keeps its slot, so the others do not move up to fill the gap.
void CircularScrollList::relayout() {
    UiRect* cr = contentRect();
    setContentHeight(*cr, int(m_cells.size()));
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (GameObject* c = m_cells[i].get()) place(*c, int(i));
    scroll(0);  // back within bounds
}

float CircularScrollList::scrollPosition() const {
    Transform* t = transform().find("Content");
    UiRect* r = t ? t->gameObject().getComponent<UiRect>() : nullptr;
    return r ? r->anchoredPosition.y : 0;
}

void CircularScrollList::scroll(float dy) {
    UiRect* cr = contentRect();
    UiRect* view = gameObject().getComponent<UiRect>();
    float viewH = view ? view->size().y : 0;
    // Content shorter than the view gives 0, which pins it to the top.
    float maxY = std::max(0.f, cr->sizeDelta.y - viewH);
    float y = std::clamp(cr->anchoredPosition.y + dy, 0.f, maxY);
    // Pushing against either end changes nothing, so listeners are not called.
    if (y == cr->anchoredPosition.y) return;
    cr->anchoredPosition.y = y;
    onRefresh.invoke(&gameObject());
}

}  // namespace bc
