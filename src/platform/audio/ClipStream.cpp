#include "platform/audio/ClipStream.hpp"

namespace bc {

ClipStream::ClipStream(std::unique_ptr<BlockGenerator> generator, int ahead)
    : m_generator(std::move(generator)), m_ahead(static_cast<std::size_t>(ahead > 0 ? ahead : 1)) {
    std::lock_guard lock(m_mutex);
    startJob();
}

ClipStream::~ClipStream() {
    m_cancel = true;
    if (m_job.valid()) m_job.wait();
}

void ClipStream::startJob() {
    // A job that has said it is done only has its return left.
    if (m_job.valid()) m_job.wait();
    m_running = true;
    m_job = std::async(std::launch::async, [this] { run(); });
}

void ClipStream::run() {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_cancel || m_ended || m_blocks.size() >= m_ahead) {
                m_running = false;
                m_changed.notify_all();
                return;
            }
        }
        auto block = std::make_shared<const std::vector<std::int16_t>>(m_generator->next(m_cancel));
        std::lock_guard lock(m_mutex);
        // Nothing without a cancel: the generator has nothing more to give.
        if (block->empty())
            m_ended = true;
        else
            m_blocks.push_back(std::move(block));
        m_changed.notify_all();
    }
}

ClipStream::Block ClipStream::next(bool wait) {
    std::unique_lock lock(m_mutex);
    while (m_blocks.empty()) {
        if (m_ended) return nullptr;
        if (!m_running) startJob();
        if (!wait) return nullptr;
        m_changed.wait(lock, [&] { return !m_blocks.empty() || !m_running; });
    }
    Block b = std::move(m_blocks.front());
    m_blocks.pop_front();
    if (!m_running && !m_ended) startJob();
    return b;
}

}  // namespace bc
