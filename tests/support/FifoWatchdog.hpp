#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Guards a test that must not block on a FIFO: if the test is still running after the timeout,
// the watchdog opens the FIFO for writing and closes it again, which releases a reader stuck in
// open() or read(), and notes that the test hung so that it can fail instead of hanging forever.
class FifoWatchdog {
  public:
    explicit FifoWatchdog(std::string fifo, std::chrono::seconds timeout = std::chrono::seconds(5))
        : m_fifo(std::move(fifo)), m_thread([this, timeout] { watch(timeout); }) {}
    ~FifoWatchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    bool hung() const { return m_hung; }

  private:
    void watch(std::chrono::seconds timeout) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!m_done) {
            if (m_wake.wait_until(lock, until) == std::cv_status::timeout) {
                if (m_done) return;
                m_hung = true;
                lock.unlock();
                int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                lock.lock();
                // Keep releasing until the test is over: it may open the FIFO more than once.
                m_wake.wait_for(lock, std::chrono::milliseconds(50));
            }
        }
    }

    std::string m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_hung{false};
    std::thread m_thread;
};
