#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SynthDef.hpp"

namespace bc {

// Renders a score as a streamed clip. A piece of music held whole would take megabytes (25 s of
// stereo is 4.8 MB even in 16 bits), so only the notes are kept: a playing renders them block by
// block, each note once as its block comes, into a window as long as the longest note. Every
// pass of the loop is the same samples: the tails that ring past the end start the first pass as
// they start every later one, and the DC filter starts each pass where a pass leaves it.
//
// Loading renders the piece through once (nothing kept) to find its peak for the normalisation.
class ScoreRenderer {
  public:
    // Frames per block: a quarter of a second at 48 kHz.
    static constexpr std::size_t kBlockFrames = 12000;

    // Null when `cancel` turns true before it is done (the game is closing).
    static ClipPtr load(const SynthScoreDef& def, const std::atomic<bool>* cancel = nullptr);

    struct Note {
        const SynthVoiceDef* voice;
        float pitchScale;
        float seconds;
        long offset;  // frames into the loop
        int frames;   // with the release
        float gains[2];
        std::uint64_t rngState;  // the generator as this note's render starts
    };

    explicit ScoreRenderer(const SynthScoreDef& def);
    // The notes point into the renderer's own copy of the score.
    ScoreRenderer(const ScoreRenderer&) = delete;
    ScoreRenderer& operator=(const ScoreRenderer&) = delete;
    std::size_t frames() const { return m_frames; }
    int sampleRate() const { return m_def.sampleRate; }
    // Frames of the longest note, release included.
    int longestNote() const { return m_longest; }
    const std::vector<Note>& notes() const { return m_notes; }

    // One playing: blocks of the loop in order, over and over.
    class Pass;

    // Set by load(): the scale to the score's peak and the DC filter's state where a pass ends.
    float gain = 1.0f;
    float settled[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};  // per channel: last input, last output

  private:
    SynthScoreDef m_def;
    std::size_t m_frames = 0;
    int m_longest = 1;
    std::vector<Note> m_notes;  // by offset
};

class ScoreRenderer::Pass : public BlockGenerator {
  public:
    explicit Pass(std::shared_ptr<const ScoreRenderer> score);
    // The next block before the DC filter and the normalisation, stereo floats; false when
    // cancelled. `first` is where the block starts in the loop.
    bool mix(std::vector<float>& out, std::size_t& first, const std::atomic<bool>* cancel);
    std::vector<std::int16_t> next(const std::atomic<bool>& cancel) override;

  private:
    void add(const Note& n, long long at, long skip);

    std::shared_ptr<const ScoreRenderer> m_score;
    std::vector<float> m_window;  // stereo, indexed by frame (counted from the first pass) modulo its size
    std::size_t m_windowFrames;
    long long m_at = 0;      // the next block's first frame, counted from the first pass
    std::size_t m_note = 0;  // the next note to render in this pass
    std::vector<float> m_raw;
    float m_filter[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
};

}  // namespace bc
