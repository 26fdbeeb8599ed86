#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace bc {

// Hands ad events from the SDK's threads to the main loop: any thread posts, the main loop drains
// once per frame and runs the events there, in the order they were posted.
class AdEventQueue {
  public:
    void post(std::function<void()> event);
    // Runs what was posted before the call; events posted while it runs wait for the next drain.
    // Returns how many ran.
    size_t drain();
    size_t pending() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_events;
};

}  // namespace bc
