#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bc {

// A thread that runs jobs after a delay of real time, as an ads SDK's network thread would.
class AdWorkerThread {
  public:
    AdWorkerThread();
    ~AdWorkerThread();
    AdWorkerThread(const AdWorkerThread&) = delete;
    AdWorkerThread& operator=(const AdWorkerThread&) = delete;

    void schedule(float delaySeconds, std::function<void()> job);
    // Blocks until every job scheduled so far has run.
    void waitIdle();

  private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::function<void()> run;
    };
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Job> m_jobs;
    bool m_running = false;  // a job is running outside the lock
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace bc
