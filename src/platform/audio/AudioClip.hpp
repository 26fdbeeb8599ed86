#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace bc {

// Decoded PCM in floats, interleaved when stereo. Clips are shared read-only between sources
// (and with the audio thread), so they are handed around as ClipPtr and never changed after creation.
class AudioClip {
  public:
    // Rates other than 44100 and 48000 and channel counts other than 1 and 2 are refused with a log
    // line; the result is then an empty clip of that name (plays as silence).
    static std::shared_ptr<const AudioClip> create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    const std::vector<float>& samples() const { return m_samples; }
    std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    double lengthSeconds() const { return static_cast<double>(frames()) / m_sampleRate; }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<float> m_samples;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace bc
