#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/ui/UiEvent.hpp"

namespace bc {

class GameObject;
class UiRect;

// A scrolling grid of cells made from a template, under the list's child "Content" (made when
// missing). Cells are laid out row by row from the top left, rowCount to a row, cellSize each with
// spacing between them, and are named by their zero-based position ("0", "1", ...). Dragging the
// list scrolls it vertically within its content; the list's rectangle masks the cells. Every cell
// is made up front, which is plenty for the store's few dozen items.
class CircularScrollList : public Component {
  public:
    int rowCount = 1;
    float spacing = 0;
    Vec2 cellSize{32, 32};
    Ref<GameObject> cellTemplate;

    // Called for each cell made by showList, with the cell and its one-based index.
    void init(std::function<void(GameObject* cell, int index)> onCell);
    // Replaces the cells with count new ones.
    void showList(int count);
    // Places the cells it has again at the current cellSize (after a change of size).
    void relayout();
    GameObject* content();
    const std::vector<Ref<GameObject>>& cells() const { return m_cells; }
    // Moves the content by dy canvas units (positive shows rows further down), within bounds.
    void scroll(float dy);
    float scrollPosition() const;

    // After showList and after every scroll step; and when a drag on the list ends. Both receive
    // the list's object.
    UiEvent<GameObject*> onRefresh;
    UiEvent<GameObject*> onEndDrag;

    CircularScrollList() = default;
    CircularScrollList(const CircularScrollList& o)
        : Component(o),
          rowCount(o.rowCount),
          spacing(o.spacing),
          cellSize(o.cellSize),
          cellTemplate(o.cellTemplate) {}
    void onCreated() override;

  private:
    UiRect* contentRect();
    std::function<void(GameObject*, int)> m_onCell;
    void setContentHeight(UiRect& content, int count) const;
    void place(GameObject& cell, int index) const;
    std::vector<Ref<GameObject>> m_cells;
    bool m_hooked = false;
};

}  // namespace bc
