/*
 * Collects callbacks under a mutex and runs them in batches outside it.
 */
#include "platform/ads/AdEventQueue.hpp"

namespace bc {

void AdEventQueue::post(std::function<void()> event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}

size_t AdEventQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Swapping empties the list and frees the lock before anything runs, so an event can
        // itself post without deadlocking.
        batch.swap(m_events);
    }
    for (auto& e : batch)
        if (e) e();
    return batch.size();
}

size_t AdEventQueue::pending() const {
    std::lock_guard lock(m_mutex);
    return m_events.size();
}

}  // namespace bc
