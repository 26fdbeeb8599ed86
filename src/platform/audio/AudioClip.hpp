#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipStream.hpp"

namespace bc {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

// Sound as 16-bit PCM, interleaved when stereo. Clips are shared read-only between sources (and
// with the audio thread), so they are handed around as ClipPtr and never changed after creation.
//
// A clip is held whole (effects), or streamed (long music): then it keeps only what it needs to
// render its samples, and each playing of it renders them block by block just ahead of where it
// plays (see ClipStream), always the same samples.
//
// A clip may be made before its samples exist (they are synthesised in the background, so the game
// need not wait for its music to start): it is then not ready() yet, and reading its format or
// samples waits for them. A mixer plays it from its start once it is ready.
class AudioClip {
  public:
    using Pcm = std::vector<std::int16_t>;
    using StreamFactory = std::function<std::unique_ptr<BlockGenerator>()>;

    // Rates other than 44100 and 48000 and channel counts other than 1 and 2 are refused with a log
    // line; the result is then an empty clip of that name (plays as silence). Samples beyond full
    // scale are clipped; NaN and inf become silence.
    static ClipPtr create(std::string name, int sampleRate, int channels, const std::vector<float>& samples);
    // A clip of `frames` frames whose blocks each generator that `start` makes renders from the
    // beginning (a format it refuses, or no frames, give an empty clip as above).
    static ClipPtr streamed(std::string name, int sampleRate, int channels, std::size_t frames,
                            StreamFactory start);
    // A clip named `name` whose samples `rendered` will bring (a null result plays as silence).
    static ClipPtr later(std::string name, std::shared_future<ClipPtr> rendered);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return data().m_sampleRate; }
    int channels() const { return data().m_channels; }
    std::size_t frames() const { return data().m_frames; }
    double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate(); }

    // Whether the samples are there; never waits.
    bool ready() const;

    bool isStreamed() const { return static_cast<bool>(data().m_start); }
    // The samples of a clip held whole; empty for a streamed one.
    const Pcm& pcm() const { return data().m_pcm; }
    // A new playing of a streamed clip from its start, `ahead` blocks rendered ahead; null for a clip
    // held whole.
    std::unique_ptr<ClipStream> openStream(int ahead) const;
    // Every sample once through, as floats: for tests and tools, not for playing.
    std::vector<float> decode() const;
    // What the clip keeps of samples for as long as it lives, in bytes (a stream's blocks come and go).
    std::size_t heldBytes() const { return pcm().size() * sizeof(std::int16_t); }

    AudioClip(std::string name, int sampleRate, int channels, Pcm pcm);

  private:
    struct Later {};
    struct Streamed {};
    AudioClip(Later, std::string name, std::shared_future<ClipPtr> rendered);
    AudioClip(Streamed, std::string name, int sampleRate, int channels, std::size_t frames,
              StreamFactory start);
    static bool supported(const std::string& name, int sampleRate, int channels);
    // The clip holding the samples: this one, or the rendered one once it is there.
    const AudioClip& data() const;

    std::string m_name;
    int m_sampleRate = 48000;
    int m_channels = 1;
    std::size_t m_frames = 0;
    Pcm m_pcm;
    StreamFactory m_start;                   // set for a streamed clip
    std::shared_future<ClipPtr> m_rendered;  // valid for a clip made before its samples
    mutable std::atomic<bool> m_ready{true};
};

}  // namespace bc
