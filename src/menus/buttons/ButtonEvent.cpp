#include "menus/buttons/ButtonEvent.hpp"

#include <cstddef>

ButtonEvent::ListenerId ButtonEvent::AddListener(Action action) {
    eventAction.push_back(std::move(action));
    m_ids.push_back(m_next);
    return m_next++;
}

void ButtonEvent::RemoveListener(ListenerId id) {
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] != id) continue;
        m_ids.erase(m_ids.begin() + std::ptrdiff_t(i));
        eventAction.erase(eventAction.begin() + std::ptrdiff_t(i));
        return;
    }
}

void ButtonEvent::RemoveAllListener() {
    eventAction.clear();
    m_ids.clear();
}

void ButtonEvent::Invoke() {
    // The length is read again before each call; a copy keeps a listener alive while it runs even
    // if it empties the list.
    for (size_t i = 0; i < eventAction.size(); ++i) {
        Action a = eventAction[i];
        if (a) a();
    }
}
