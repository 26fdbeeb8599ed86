#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace bc {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

// Decoded PCM in floats, interleaved when stereo. Clips are shared read-only between sources
// (and with the audio thread), so they are handed around as ClipPtr and never changed after creation.
//
// A clip may be made before its samples exist (they are synthesised in the background, so the game
// need not wait for its music to start): it is then not ready() yet, and reading its format or
// samples waits for them. A mixer plays it from its start once it is ready.
class AudioClip {
  public:
    // Rates other than 44100 and 48000 and channel counts other than 1 and 2 are refused with a log
    // line; the result is then an empty clip of that name (plays as silence).
    static ClipPtr create(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip named `name` whose samples `rendered` will bring (a null result plays as silence).
    static ClipPtr later(std::string name, std::shared_future<ClipPtr> rendered);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return data().m_sampleRate; }
    int channels() const { return data().m_channels; }
    const std::vector<float>& samples() const { return data().m_samples; }
    std::size_t frames() const { return samples().size() / static_cast<std::size_t>(channels()); }
    double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate(); }

    // Whether the samples are there; never waits.
    bool ready() const;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  private:
    struct Later {};
    AudioClip(Later, std::string name, std::shared_future<ClipPtr> rendered);
    // The clip holding the samples: this one, or the rendered one once it is there.
    const AudioClip& data() const;

    std::string m_name;
    int m_sampleRate = 48000;
    int m_channels = 1;
    std::vector<float> m_samples;
    std::shared_future<ClipPtr> m_rendered;  // valid for a clip made before its samples
    mutable std::atomic<bool> m_ready{true};
};

}  // namespace bc
