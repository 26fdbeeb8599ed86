#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The click listeners of a world-space button, called in the order they were added.
class ButtonEvent {
  public:
    using Action = std::function<void()>;
    // Callbacks cannot be compared, so a listener is removed by the id AddListener gave it.
    using ListenerId = uint64_t;

    std::vector<Action> eventAction;

    ListenerId AddListener(Action action);
    // Removes that listener if it is still there.
    void RemoveListener(ListenerId id);
    void RemoveAllListener();
    // Calls every listener in list order; one added during the calls runs too.
    void Invoke();

  private:
    std::vector<ListenerId> m_ids;  // parallel to eventAction
    ListenerId m_next = 1;
};
