/*
 * Stands in for a sound card by calling the mixer itself and logging which clips start and stop.
 * After open() has stored the mixer, sound moves in one of two ways: in real-time mode update()
 * turns elapsed wall-clock time into frames, while pull(), pullSeconds() and advance() mix an
 * amount the caller names. The event log is separate from this: it fills whether or not a mixer is
 * attached, and it survives close().
 */
#include "platform/audio/NullAudioDevice.hpp"

#include <algorithm>

#include "platform/audio/Mixer.hpp"

namespace bc {

namespace {
constexpr std::size_t kMaxEvents = 4096;
}

NullAudioDevice::NullAudioDevice(int sampleRate, bool realTime)
    : m_sampleRate(sampleRate > 0 ? sampleRate : 48000), m_realTime(realTime) {}

bool NullAudioDevice::open(Mixer& mixer) {
    // Held as a plain pointer, so the mixer has to stay alive until close() or the next open().
    m_mixer = &mixer;
    mixer.setSampleRate(m_sampleRate);
    mixer.setWaitsForClips(!m_realTime);
    // The clock starts here, so the first update() does not count time from before the device was
    // opened.
    m_last = std::chrono::steady_clock::now();
    return true;
}

void NullAudioDevice::close() {
    m_mixer = nullptr;
}

void NullAudioDevice::update() {
    if (!m_realTime || !m_mixer) return;
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - m_last).count();
    // A long stall (a debugger, a paused test) should not mean mixing minutes of sound at once.
    seconds = std::min(seconds, 0.25);
    int frames = static_cast<int>(seconds * m_sampleRate);
    if (frames <= 0) return;
    // Moves on by the frames mixed, not to `now`, so the cut-off fraction counts next time: 10.01
    // ms at 48 kHz mixes 480 frames and leaves 0.01 ms.
    m_last += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / m_sampleRate));
    // After a stall the time beyond the cap is dropped; otherwise the following updates would work
    // through it 0.25 s at a time.
    if (now - m_last > std::chrono::milliseconds(250)) m_last = now;
    pull(frames);
}

void NullAudioDevice::record(Event e) {
    m_events.push_back(std::move(e));
    if (m_events.size() > kMaxEvents) m_events.pop_front();
}

void NullAudioDevice::onPlay(SourceId source, const std::string& clipName, float volume, bool loop) {
    record({Event::Kind::Play, source, clipName, volume, loop});
}

void NullAudioDevice::onStop(SourceId source, const std::string& clipName) {
    record({Event::Kind::Stop, source, clipName});
}

std::vector<float> NullAudioDevice::pull(int frames) {
    if (!m_mixer || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    m_mixer->mix(out.data(), frames);
    return out;
}

std::vector<float> NullAudioDevice::pullSeconds(double seconds) {
    return pull(static_cast<int>(seconds * m_sampleRate));
}

void NullAudioDevice::advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!m_mixer || !(seconds > 0.0)) return;
    double frames = seconds * m_sampleRate + m_advanceCarry;
    int whole = static_cast<int>(frames);
    // Steps of 0.48 frames mix 0, 0 and then 1 frame, with 0.44 carried on; without the carry they
    // would never mix anything.
    m_advanceCarry = frames - whole;
    // In slices, so a long advance does not allocate a long buffer.
    std::vector<float> scratch(2 * 4096);
    while (whole > 0) {
        int n = std::min(whole, 4096);
        m_mixer->mix(scratch.data(), n);
        whole -= n;
    }
}

std::vector<std::string> NullAudioDevice::played() const {
    std::vector<std::string> names;
    for (const Event& e : m_events)
        if (e.kind == Event::Kind::Play) names.push_back(e.clipName);
    return names;
}

std::vector<std::string> NullAudioDevice::stopped() const {
    std::vector<std::string> names;
    for (const Event& e : m_events)
        if (e.kind == Event::Kind::Stop) names.push_back(e.clipName);
    return names;
}

}  // namespace bc
