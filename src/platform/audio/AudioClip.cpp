/*
 * Builds clips in three forms and reads them all through data(). A whole clip owns its samples, a
 * streamed one keeps a factory that starts a generator for each playing, and a later one keeps a
 * future that brings another clip. data() blocks until that future is done, so code that must not
 * wait asks ready() first.
 */
#include "platform/audio/AudioClip.hpp"

#include <chrono>
#include <cstdio>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/Pcm16.hpp"

namespace bc {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, Pcm pcm)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_pcm(std::move(pcm)) {
    // A trailing partial frame would make frames() round down and the mixer read past the end.
    m_frames = m_pcm.size() / static_cast<std::size_t>(m_channels);
    // Five stereo samples make 2 frames, so 4 samples are kept.
    m_pcm.resize(m_frames * static_cast<std::size_t>(m_channels));
    m_pcm.shrink_to_fit();
}

AudioClip::AudioClip(Streamed, std::string name, int sampleRate, int channels, std::size_t frames,
                     StreamFactory start)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate),
      m_channels(channels),
      m_frames(frames),
      m_start(std::move(start)) {}

// Only this form starts as not ready, which makes ready() look at the future.
AudioClip::AudioClip(Later, std::string name, std::shared_future<ClipPtr> rendered)
    : m_name(std::move(name)), m_rendered(std::move(rendered)), m_ready(false) {}

bool AudioClip::supported(const std::string& name, int sampleRate, int channels) {
    if ((sampleRate == 44100 || sampleRate == 48000) && (channels == 1 || channels == 2)) return true;
    audioLog("audio: clip '%s' has unsupported format (%d Hz, %d channels); using silence", name.c_str(),
             sampleRate, channels);
    return false;
}

ClipPtr AudioClip::create(std::string name, int sampleRate, int channels, const std::vector<float>& samples) {
    // The empty replacement still has a nonzero rate and channel count, so dividing by them stays
    // valid.
    if (!supported(name, sampleRate, channels))
        return std::make_shared<const AudioClip>(std::move(name), 48000, 1, Pcm{});
    Pcm pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = toPcm16(samples[i]);
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

ClipPtr AudioClip::streamed(std::string name, int sampleRate, int channels, std::size_t frames,
                            StreamFactory start) {
    // No frames or no factory also gives an empty clip held whole, so isStreamed() is false for
    // it.
    if (!supported(name, sampleRate, channels) || frames == 0 || !start)
        return std::make_shared<const AudioClip>(std::move(name), 48000, 1, Pcm{});
    // make_shared cannot reach a private constructor, hence the plain new.
    return ClipPtr(
        new AudioClip(Streamed{}, std::move(name), sampleRate, channels, frames, std::move(start)));
}

ClipPtr AudioClip::later(std::string name, std::shared_future<ClipPtr> rendered) {
    return ClipPtr(new AudioClip(Later{}, std::move(name), std::move(rendered)));
}

bool AudioClip::ready() const {
    if (m_ready.load(std::memory_order_acquire)) return true;
    // A zero timeout polls without blocking. Once the flag is set, later calls skip the future.
    if (m_rendered.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    m_ready.store(true, std::memory_order_release);
    return true;
}

// Redirects one step only: callers read the result's fields directly, so the future must bring a
// clip that already has its samples or its factory. The reference stays valid as long as this
// clip, whose m_rendered keeps the result alive.
const AudioClip& AudioClip::data() const {
    if (!m_rendered.valid()) return *this;
    // The clip itself keeps its empty format: a render that failed plays as silence.
    const ClipPtr& c = m_rendered.get();
    return c ? *c : *this;
}

std::unique_ptr<ClipStream> AudioClip::openStream(int ahead) const {
    const AudioClip& d = data();
    if (!d.m_start) return nullptr;
    return std::make_unique<ClipStream>(d.m_start(), ahead);
}

std::vector<float> AudioClip::decode() const {
    const AudioClip& d = data();
    const std::size_t total = d.m_frames * static_cast<std::size_t>(d.m_channels);
    std::vector<float> out;
    out.reserve(total);
    if (!d.m_start) {
        for (std::int16_t v : d.m_pcm) out.push_back(fromPcm16(v));
        return out;
    }
    std::unique_ptr<ClipStream> stream = openStream(2);
    while (out.size() < total) {
        ClipStream::Block b = stream->next(true);
        if (!b) break;
        for (std::int16_t v : *b) {
            // The last block may run beyond the clip's length; the excess is dropped.
            if (out.size() == total) break;
            out.push_back(fromPcm16(v));
        }
    }
    // A stream that ends early is filled up with silence, so the size is always frames times
    // channels.
    out.resize(total, 0.0f);
    return out;
}

}  // namespace bc
