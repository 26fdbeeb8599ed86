#include "platform/audio/AudioClip.hpp"

#include <cmath>
#include <cstdio>

#include "platform/audio/AudioLog.hpp"

namespace bc {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples)) {
    // A trailing partial frame would make frames() round down and the mixer read past the end.
    m_samples.resize(frames() * static_cast<std::size_t>(m_channels));
}

ClipPtr AudioClip::create(std::string name, int sampleRate, int channels, std::vector<float> samples) {
    if ((sampleRate != 44100 && sampleRate != 48000) || (channels != 1 && channels != 2)) {
        audioLog("audio: clip '%s' has unsupported format (%d Hz, %d channels); using silence", name.c_str(),
                 sampleRate, channels);
        return std::make_shared<const AudioClip>(std::move(name), 48000, 1, std::vector<float>{});
    }
    for (float& s : samples) {
        // NaN or inf in a clip would poison every mixed sample after it.
        if (!std::isfinite(s)) s = 0.0f;
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace bc
