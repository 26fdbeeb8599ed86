#include "platform/storage/BackgroundWriter.hpp"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/storage/Files.hpp"

namespace bc {
namespace {
std::mutex& registryMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Never destroyed: a writer's thread may still run while the process ends, and the writes still
// waiting at exit are completed by the handler below, before anything else is torn down.
std::vector<BackgroundWriter*>& registry() {
    static auto* writers = new std::vector<BackgroundWriter*>;
    return *writers;
}
}  // namespace

BackgroundWriter& BackgroundWriter::of(const std::string& path) {
    std::lock_guard<std::mutex> lock(registryMutex());
    for (BackgroundWriter* w : registry())
        if (w->m_path == path) return *w;
    if (registry().empty()) std::atexit([] { flushAll(); });
    registry().push_back(new BackgroundWriter(path));
    return *registry().back();
}

bool BackgroundWriter::flushAll() {
    std::vector<BackgroundWriter*> writers;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        writers = registry();
    }
    bool ok = true;
    for (BackgroundWriter* w : writers) ok = w->flush() && ok;
    return ok;
}

BackgroundWriter::BackgroundWriter(std::string path) : m_path(std::move(path)) {
    m_thread = std::thread([this] { run(); });
}

BackgroundWriter::~BackgroundWriter() {
    flush();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundWriter::post(std::string text) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = std::move(text);
        m_waitingSeq = ++m_nextSeq;
        m_hasWaiting = true;
        // The new text supersedes the one that failed, and goes out in its place.
        m_failed = false;
        m_unwritten.clear();
    }
    m_changed.notify_all();
}

bool BackgroundWriter::writeNow(std::string_view text) {
    uint64_t seq;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        seq = ++m_nextSeq;
    }
    bool ok;
    {
        std::lock_guard<std::mutex> io(m_io);
        ok = Files::writeAtomic(m_path, text);
        if (ok) m_writtenSeq = seq;
    }
    if (ok) {
        // What waited is older than the file now; after a failure it still goes out, since the
        // caller keeps its old state and the file should catch up with that.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_hasWaiting && m_waitingSeq < seq) {
            m_hasWaiting = false;
            m_waiting.clear();
        }
        if (m_failed && m_unwrittenSeq < seq) {
            m_failed = false;
            m_unwritten.clear();
        }
    }
    m_changed.notify_all();
    return ok;
}

bool BackgroundWriter::flush() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_hasWaiting && !m_writing; });
    if (!m_failed) return true;
    const std::string text = m_unwritten;
    const uint64_t seq = m_unwrittenSeq;
    lock.unlock();
    bool ok = true;
    {
        std::lock_guard<std::mutex> io(m_io);
        if (seq > m_writtenSeq) {
            ok = Files::writeAtomic(m_path, text);
            if (ok) m_writtenSeq = seq;
        }
    }
    lock.lock();
    if (ok && m_unwrittenSeq == seq) {
        m_failed = false;
        m_unwritten.clear();
    }
    return !m_failed;
}

bool BackgroundWriter::behind() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hasWaiting || m_writing || m_failed;
}

void BackgroundWriter::setBeforeWriteForTesting(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_beforeWrite = std::move(hook);
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_hasWaiting || m_stop; });
        if (!m_hasWaiting) return;
        std::string text = std::move(m_waiting);
        m_waiting.clear();
        const uint64_t seq = m_waitingSeq;
        m_hasWaiting = false;
        m_writing = true;
        std::function<void()> hook = m_beforeWrite;
        lock.unlock();
        if (hook) hook();
        bool ok = true, skipped = false;
        {
            std::lock_guard<std::mutex> io(m_io);
            if (seq > m_writtenSeq) {
                ok = Files::writeAtomic(m_path, text);
                if (ok) m_writtenSeq = seq;
            } else {
                skipped = true;  // a newer text reached the file first
            }
        }
        lock.lock();
        m_writing = false;
        // Kept for another try unless a newer text is on its way.
        if (!ok && !skipped && !m_hasWaiting) {
            m_failed = true;
            m_unwritten = std::move(text);
            m_unwrittenSeq = seq;
        }
        m_changed.notify_all();
    }
}

}  // namespace bc
