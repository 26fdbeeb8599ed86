#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace bc {

// Writes one file's whole content atomically (Files::writeAtomic) on a thread of its own, so the
// frame that changed it does not wait for the disk. Only the newest content matters: what is
// posted while a write runs replaces what was waiting, and goes out when that write is done, so
// the file is at most one write behind the last post. A kill at any moment leaves the old or the
// new whole file. A write that failed is tried again by the next post or by flush().
class BackgroundWriter {
  public:
    // The writer of a file, made on first use and kept for the whole run.
    static BackgroundWriter& of(const std::string& path);
    // Completes every pending write of every file (on quit, and when the app goes to the
    // background, where a phone may end the process without a word). True when all succeeded.
    static bool flushAll();

    // Queues text as the file's next content and returns at once.
    void post(std::string text);
    // Writes text now on the caller's thread, after the write in flight; what was waiting is
    // dropped, as text supersedes it. Its result is the write's.
    bool writeNow(std::string_view text);
    // Waits until nothing is waiting or in flight, trying a failed write once more. True when the
    // file holds the last text posted or written.
    bool flush();
    // Posted text not yet in the file (waiting, in flight, or failed).
    bool behind();
    // Test hook: runs on the writer thread before each background write.
    void setBeforeWriteForTesting(std::function<void()> hook);

    ~BackgroundWriter();

  private:
    explicit BackgroundWriter(std::string path);
    void run();

    const std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_waiting;
    bool m_hasWaiting = false;
    bool m_writing = false;
    bool m_failed = false;    // the newest text did not reach the file
    std::string m_unwritten;  // that text, kept for the next try
    bool m_stop = false;
    // Orders writes: a write never replaces the file with text older than the file's.
    uint64_t m_nextSeq = 0, m_writtenSeq = 0, m_waitingSeq = 0, m_unwrittenSeq = 0;
    std::mutex m_io;
    std::function<void()> m_beforeWrite;
    std::thread m_thread;
};

}  // namespace bc
