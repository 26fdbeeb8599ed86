#include "platform/audio/AudioClip.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioLog.hpp"

namespace bc {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples)) {
    // A trailing partial frame would make frames() round down and the mixer read past the end.
    m_samples.resize(m_samples.size() / static_cast<std::size_t>(m_channels) *
                     static_cast<std::size_t>(m_channels));
}

AudioClip::AudioClip(Later, std::string name, std::shared_future<ClipPtr> rendered)
    : m_name(std::move(name)), m_rendered(std::move(rendered)), m_ready(false) {}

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

ClipPtr AudioClip::later(std::string name, std::shared_future<ClipPtr> rendered) {
    return ClipPtr(new AudioClip(Later{}, std::move(name), std::move(rendered)));
}

bool AudioClip::ready() const {
    if (m_ready.load(std::memory_order_acquire)) return true;
    if (m_rendered.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    m_ready.store(true, std::memory_order_release);
    return true;
}

const AudioClip& AudioClip::data() const {
    if (!m_rendered.valid()) return *this;
    // The clip itself keeps its empty format: a render that failed plays as silence.
    const ClipPtr& c = m_rendered.get();
    return c ? *c : *this;
}

}  // namespace bc
