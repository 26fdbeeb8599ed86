/*
 * Runs delayed jobs one at a time on a single thread, earliest due time first. One mutex guards
 * the list and both flags; m_wake tells the loop of new jobs or a stop, and m_idle tells waitIdle
 * that nothing is left.
 */
#include "platform/ads/AdWorkerThread.hpp"

#include <algorithm>

namespace bc {

// m_thread is the last member declared, so the mutex and the list exist before loop() touches
// them.
AdWorkerThread::AdWorkerThread() : m_thread([this] { loop(); }) {}

AdWorkerThread::~AdWorkerThread() {
    {
        std::lock_guard lock(m_mutex);
        // A job already running finishes before the join; jobs still in the list are dropped.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void AdWorkerThread::schedule(float delaySeconds, std::function<void()> job) {
    auto due = Clock::now() + std::chrono::microseconds(long(std::max(0.f, delaySeconds) * 1e6f));
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({due, std::move(job)});
    }
    m_wake.notify_all();
}

void AdWorkerThread::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return (m_jobs.empty() && !m_running) || m_stop; });
}

void AdWorkerThread::loop() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_jobs.empty()) {
            m_idle.notify_all();
            m_wake.wait(lock);
            continue;
        }
        auto next = std::min_element(m_jobs.begin(), m_jobs.end(),
                                     [](const Job& a, const Job& b) { return a.due < b.due; });
        if (next->due > Clock::now()) {
            // A copy: the wait reads its deadline after letting go of the lock, when a new job may
            // have moved the list.
            const Clock::time_point due = next->due;
            m_wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> job = std::move(next->run);
        m_jobs.erase(next);
        // With the list perhaps empty now, this flag keeps waitIdle blocked until the job, run
        // unlocked so it may schedule more, returns.
        m_running = true;
        lock.unlock();
        job();
        lock.lock();
        m_running = false;
    }
    m_idle.notify_all();
}

}  // namespace bc
