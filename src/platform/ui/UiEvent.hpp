#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace bc {

// A listener list. Calls walk it by index and read its length again before each call, so a
// listener may add listeners (they run in the same call) or remove some while it is being called.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    int addListener(Listener fn) {
        m_list.emplace_back(m_nextId, std::move(fn));
        return m_nextId++;
    }
    void removeListener(int id) {
        for (size_t i = 0; i < m_list.size(); ++i)
            if (m_list[i].first == id) {
                m_list.erase(m_list.begin() + long(i));
                return;
            }
    }
    void removeAllListeners() { m_list.clear(); }
    size_t listenerCount() const { return m_list.size(); }
    void invoke(Args... args) {
        for (size_t i = 0; i < m_list.size(); ++i) {
            Listener fn = m_list[i].second;  // the list may grow (and move) during the call
            if (fn) fn(args...);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> m_list;
    int m_nextId = 1;
};

}  // namespace bc
