/*
 * Runs a block generator on a worker thread and hands its blocks over through a bounded queue. The
 * worker sleeps while m_ahead blocks are ready; next() takes one from the front and wakes it to
 * render another. The destructor cancels and joins, so the generator outlives its last use.
 */
#include "platform/audio/ClipStream.hpp"

#include <system_error>

#include "platform/audio/AudioLog.hpp"

namespace bc {

ClipStream::ClipStream(std::unique_ptr<BlockGenerator> generator, int ahead)
    : m_generator(std::move(generator)), m_ahead(static_cast<std::size_t>(ahead > 0 ? ahead : 1)) {
    try {
        m_worker = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to be had (the system is out of them): this playing stays silent.
        audioLog("audio: cannot start a thread to render music; it stays silent");
        // Without this, next(true) would wait forever for a worker that does not exist.
        m_ended = true;
    }
}

ClipStream::~ClipStream() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        m_cancel = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void ClipStream::run() {
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_cancel || m_blocks.size() < m_ahead; });
            if (m_cancel) return;
        }
        // Rendered without the lock, so next() can take finished blocks meanwhile.
        auto block = std::make_shared<const std::vector<std::int16_t>>(m_generator->next(m_cancel));
        {
            std::lock_guard lock(m_mutex);
            if (m_cancel) return;
            // Nothing without a cancel: the generator has nothing more to give.
            if (block->empty())
                m_ended = true;
            else
                m_blocks.push_back(std::move(block));
        }
        m_changed.notify_all();
        if (m_ended) return;
    }
}

ClipStream::Block ClipStream::next(bool wait) {
    std::unique_lock lock(m_mutex);
    if (wait) m_changed.wait(lock, [&] { return !m_blocks.empty() || m_ended; });
    // Blocks queued before the generator ended are still handed out first.
    if (m_blocks.empty()) return nullptr;
    Block b = std::move(m_blocks.front());
    m_blocks.pop_front();
    lock.unlock();
    m_changed.notify_all();  // room for one more ahead
    return b;
}

}  // namespace bc
