/*
 * Gives the mixer a window of at most two blocks, m_cur and m_next, onto a clip. A clip held whole
 * becomes a single block covering all its frames; a streamed one is pulled forward from its own
 * stream, opened on the first reach() after a reset().
 */
#include "platform/audio/ClipReader.hpp"

namespace bc {

void ClipReader::reset() {
    m_stream.reset();
    m_cur = {};
    m_next = {};
}

bool ClipReader::pull(Block& into, std::size_t first, std::size_t clipFrames, bool wait) {
    ClipStream::Block b = m_stream->next(wait);
    if (!b || b->empty()) return false;
    into.data = b->data();
    into.first = first;
    // A block is never longer than what is left of the clip.
    into.frames = std::min(b->size() / m_channels, clipFrames - first);
    into.keep = std::move(b);
    return true;
}

bool ClipReader::reach(const AudioClip& clip, std::size_t frame, bool wrap, bool wait) {
    const std::size_t length = clip.frames();
    if (frame >= length) return false;
    m_channels = static_cast<std::size_t>(clip.channels());
    if (!clip.isStreamed()) {
        m_cur.data = clip.pcm().data();
        m_cur.first = 0;
        m_cur.frames = length;
        return true;
    }
    if (!m_stream) {
        m_stream = clip.openStream(kBlocksAhead);
        m_cur = {};
        m_next = {};
    }
    // First frame of the block following b: with 1000 frames, a block ending at 400 is followed by
    // 400, and one ending at 1000 by 0.
    auto after = [length](const Block& b) {
        const std::size_t end = b.first + b.frames;
        return end >= length ? 0 : end;
    };
    if (!m_cur.data && !pull(m_cur, 0, length, wait)) return false;
    while (!m_cur.holds(frame)) {
        if (!m_next.data && !pull(m_next, after(m_cur), length, wait)) return false;
        m_cur = std::move(m_next);
        m_next = {};
    }
    // Interpolation also needs the following frame, so the next block is pulled at a block's last
    // frame. At frame 999 of 1000 that is the first block again, and only when wrapping.
    const bool last = frame + 1 == m_cur.first + m_cur.frames;
    const bool needsNext = last && (wrap || frame + 1 < length);
    if (needsNext && !m_next.data && !pull(m_next, after(m_cur), length, wait)) return false;
    return true;
}

}  // namespace bc
