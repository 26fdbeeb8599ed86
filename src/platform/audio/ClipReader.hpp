#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Pcm16.hpp"

namespace bc {

// A source's way through its clip for the mixer: straight from the samples of a clip held whole,
// block by block from a stream of its own for a streamed one. Reading moves forward (wrapping to
// the start at the end); reset() goes back to the start.
class ClipReader {
  public:
    // Blocks a stream renders ahead of the one playing.
    static constexpr int kBlocksAhead = 3;

    void reset();
    // Makes `frame` readable, and the frame after it (the first one after the last when `wrap`).
    // False when a block is not rendered yet and `wait` is false, or the stream has failed.
    bool reach(const AudioClip& clip, std::size_t frame, bool wrap, bool wait);
    // Whether `frame` is readable now; never waits.
    bool holds(std::size_t frame) const { return m_cur.holds(frame) || m_next.holds(frame); }
    // A sample of a frame that reach() made readable.
    float at(std::size_t frame, int channel) const {
        const Block& b = frame - m_cur.first < m_cur.frames ? m_cur : m_next;
        return fromPcm16(b.data[(frame - b.first) * m_channels + channel]);
    }

  private:
    struct Block {
        ClipStream::Block keep;  // a stream's block; a whole clip is kept by its source
        const std::int16_t* data = nullptr;
        std::size_t first = 0;
        std::size_t frames = 0;
        bool holds(std::size_t frame) const { return data && frame - first < frames; }
    };
    bool pull(Block& into, std::size_t first, std::size_t clipFrames, bool wait);

    std::unique_ptr<ClipStream> m_stream;
    Block m_cur;
    Block m_next;
    std::size_t m_channels = 1;
};

}  // namespace bc
