#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bc {

// Makes a streamed clip's samples in playing order, one block at a time: after the clip's last
// block comes its first again. Blocks are whole frames, and each block but the last of a pass is
// the same length.
class BlockGenerator {
  public:
    virtual ~BlockGenerator() = default;
    // Interleaved 16-bit samples; empty when `cancel` turned true on the way.
    virtual std::vector<std::int16_t> next(const std::atomic<bool>& cancel) = 0;
};

// One playing of a streamed clip: renders a few blocks ahead of what has been taken, on a thread
// of its own that waits while that many are ready, so only those few blocks of a long piece are
// ever held.
class ClipStream {
  public:
    using Block = std::shared_ptr<const std::vector<std::int16_t>>;

    ClipStream(std::unique_ptr<BlockGenerator> generator, int ahead);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // The next block. When it is still being rendered: waits for it when `wait`, else null. Null
    // also once the generator has failed.
    Block next(bool wait);

  private:
    void run();

    std::unique_ptr<BlockGenerator> m_generator;  // used by the worker only
    const std::size_t m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_blocks;
    bool m_ended = false;  // the generator failed, or there is no worker
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};

}  // namespace bc
