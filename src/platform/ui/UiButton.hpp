#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/ui/UiEvent.hpp"

namespace bc {

class GameObject;

// A clickable UI element: a press and release of the pointer on it (or on a graphic below it in
// the hierarchy) calls onClick, unless it is not interactable. onClick exists from construction,
// so handlers can be added to buttons on inactive pages.
class UiButton : public Component {
  public:
    bool interactable = true;
    UiEvent<> onClick;

    UiButton() = default;
    // Copies keep the settings, not the listeners (they belong to the original's code).
    UiButton(const UiButton& o) : Component(o), interactable(o.interactable) {}
};

// Pointer events for any UI element: click, drag (with the pointer's movement in canvas units since
// the last frame) and end of drag, each with the element's object. Clicks go to the nearest element
// upwards that listens for clicks (or is a button), drags to the nearest that listens for drags, so
// a scrolling list scrolls when it is dragged by one of its clickable cells.
class PointerEvents : public Component {
  public:
    UiEvent<GameObject*> onClick;
    UiEvent<GameObject*, Vec2> onDrag;
    UiEvent<GameObject*> onEndDrag;

    PointerEvents() = default;
    PointerEvents(const PointerEvents& o) : Component(o) {}
};

// Graphics below this object are cut to its rectangle, and only take the pointer inside it.
class UiMask : public Component {};

// A touch button of the control canvas: its rectangle is a named virtual button of the input
// service while it is active (see Input). It draws nothing itself: give it a UiImage.
class TouchButton : public Component {
  public:
    std::string buttonName;

    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

  private:
    int m_id = 0;
};

}  // namespace bc
