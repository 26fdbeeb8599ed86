#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace bc {

// One event of an ad object. Handlers subscribe and unsubscribe by the token subscribe returns;
// a handler may unsubscribe itself or others while the event is being raised.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int subscribe(Handler h) {
        m_handlers.emplace_back(m_next, std::move(h));
        return m_next++;
    }
    void unsubscribe(int token) {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            if (m_handlers[i].first == token) {
                m_handlers.erase(m_handlers.begin() + long(i));
                return;
            }
    }
    size_t handlerCount() const { return m_handlers.size(); }
    void raise(Args... args) {
        // Handlers added during the call wait for the next one; removed ones are skipped.
        auto copy = m_handlers;
        for (auto& [token, h] : copy)
            if (h && stillSubscribed(token)) h(args...);
    }

  private:
    bool stillSubscribed(int token) const {
        for (auto& e : m_handlers)
            if (e.first == token) return true;
        return false;
    }
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_next = 1;
};

}  // namespace bc
