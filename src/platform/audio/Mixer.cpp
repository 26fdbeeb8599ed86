/*
 * Keeps the sources in a map under one mutex and gives each two separate states. What is heard
 * (playing, position, reader) moves on as mix() is called; what the game sees (started, startTime)
 * is measured against m_clock. Play, stop and a new clip set both, but a sound running out in the
 * mix leaves the game's state alone. Notices to the observer, and waits for a clip's length,
 * happen with the mutex released.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

// About 5 ms at 48 kHz: long enough that a volume step does not click.
constexpr int kVolumeGlideFrames = 240;

float sanitizeVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return std::min(v, 1.0f);
}

}  // namespace

// The limiter takes the corrected rate from m_sampleRate, which works because that member is
// declared before it.
Mixer::Mixer(int sampleRate) : m_sampleRate(sampleRate > 0 ? sampleRate : 48000), m_limiter(m_sampleRate) {}

void Mixer::setSampleRate(int sampleRate) {
    std::lock_guard lock(m_mutex);
    if (sampleRate > 0) m_sampleRate = sampleRate;
    m_limiter.setSampleRate(m_sampleRate);
}

int Mixer::sampleRate() const {
    std::lock_guard lock(m_mutex);
    return m_sampleRate;
}

SourceId Mixer::createSource() {
    std::lock_guard lock(m_mutex);
    SourceId id = m_nextId++;
    m_sources.emplace(id, Source{});
    return id;
}

void Mixer::destroySource(SourceId id) {
    // Asked before locking: playing() may wait for the clip's length, and view() takes the same
    // mutex, which is not recursive.
    const bool wasPlaying = view(id).playing();
    std::string name;
    AudioDevice* observer = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_sources.find(id);
        if (it == m_sources.end()) return;
        if (it->second.clip) name = it->second.clip->name();
        observer = m_observer;
        m_sources.erase(it);
    }
    if (wasPlaying && observer) observer->onStop(id, name);
}

bool Mixer::hasSource(SourceId id) const {
    std::lock_guard lock(m_mutex);
    return find(id) != nullptr;
}

int Mixer::sourceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_sources.size());
}

Mixer::Source* Mixer::find(SourceId id) {
    auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : &it->second;
}

const Mixer::Source* Mixer::find(SourceId id) const {
    auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : &it->second;
}

void Mixer::setClip(SourceId id, ClipPtr clip) {
    std::lock_guard lock(m_mutex);
    if (Source* s = find(id)) {
        // Both states end here without a stop notice. The reader is reset as well, since it may
        // still hold blocks of the old clip.
        s->clip = std::move(clip);
        s->playing = false;
        s->started = false;
        s->position = 0.0;
        s->reader.reset();
    }
}

ClipPtr Mixer::clip(SourceId id) const {
    std::lock_guard lock(m_mutex);
    const Source* s = find(id);
    return s ? s->clip : nullptr;
}

void Mixer::setLoop(SourceId id, bool loop) {
    // A sound under way that has run out on the game's clock stays ended when it starts looping;
    // one that stops looping ends with the pass it is in, as it does when heard.
    const GameView v = view(id);
    const bool under = v.started && v.clip && v.loop != loop;
    const bool running = under && v.playing();
    // Read before the lock is taken, because it can wait for a clip that is still rendering and
    // would hold up mix().
    const double length = under && v.loop ? v.clip->lengthSeconds() : 0.0;
    std::lock_guard lock(m_mutex);
    Source* s = find(id);
    if (!s) return;
    // A 2 s one-shot started at 0 is over at clock 3. Were started left set, turning the loop on
    // would make playing() true again.
    if (under && !running) {
        s->started = false;
    } else if (under && s->loop) {
        // Moves the start to that of the current pass. With a 2 s loop started at 0 and the clock
        // at 5, fmod gives 1, so startTime becomes 4 and the sound has 1 s left.
        if (length > 0.0)
            s->startTime = m_clock - std::fmod(m_clock - s->startTime, length);
        else
            s->started = false;
    }
    s->loop = loop;
}

bool Mixer::loop(SourceId id) const {
    std::lock_guard lock(m_mutex);
    const Source* s = find(id);
    return s && s->loop;
}

void Mixer::setVolume(SourceId id, float volume) {
    std::lock_guard lock(m_mutex);
    if (Source* s = find(id)) {
        s->volume = sanitizeVolume(volume);
        // With nothing heard yet there is no step to smooth, so the new volume applies at once
        // instead of gliding.
        if (!s->playing || s->fresh) s->appliedVolume = s->volume;
    }
}

float Mixer::volume(SourceId id) const {
    std::lock_guard lock(m_mutex);
    const Source* s = find(id);
    return s ? s->volume : 0.0f;
}

void Mixer::play(SourceId id) {
    std::string name;
    float volume = 0.0f;
    bool loop = false;
    AudioDevice* observer = nullptr;
    {
        std::lock_guard lock(m_mutex);
        Source* s = find(id);
        if (!s) return;
        s->position = 0.0;
        s->reader.reset();
        s->appliedVolume = s->volume;
        // A clip still being rendered counts as playing: it starts once its samples are there.
        s->playing = s->clip && (!s->clip->ready() || s->clip->frames() > 0);
        s->fresh = true;
        s->started = s->clip != nullptr;
        s->startTime = m_clock;
        name = s->clip ? s->clip->name() : std::string();
        volume = s->volume;
        loop = s->loop;
        observer = m_observer;
    }
    // Outside the lock: a recording device may call back into the mixer.
    if (observer) observer->onPlay(id, name, volume, loop);
}

// Sends the notice for any known source, even one that was not playing; destroySource() sends it
// only for one that was.
void Mixer::stop(SourceId id) {
    std::string name;
    AudioDevice* observer = nullptr;
    {
        std::lock_guard lock(m_mutex);
        Source* s = find(id);
        if (!s) return;
        s->playing = false;
        s->started = false;
        s->position = 0.0;
        s->reader.reset();
        name = s->clip ? s->clip->name() : std::string();
        observer = m_observer;
    }
    if (observer) observer->onStop(id, name);
}

Mixer::GameView Mixer::view(SourceId id) const {
    std::lock_guard lock(m_mutex);
    const Source* s = find(id);
    // An unknown id gives a view that was never started, so it counts as not playing.
    if (!s) return {};
    return {s->clip, s->started, s->loop, m_clock - s->startTime};
}

bool Mixer::GameView::playing() const {
    if (!started || !clip) return false;
    if (loop) return true;
    // Waits for a clip still rendering: when its render ends must not change the answer.
    return elapsed < clip->lengthSeconds();
}

bool Mixer::isPlaying(SourceId id) const {
    return view(id).playing();
}

bool Mixer::isAudible(SourceId id) const {
    std::lock_guard lock(m_mutex);
    const Source* s = find(id);
    return s && s->playing;
}

void Mixer::advanceClock(double seconds) {
    std::lock_guard lock(m_mutex);
    // Zero, negative and NaN lengths are ignored, so the clock never runs backwards here.
    if (seconds > 0.0) m_clock += seconds;
}

void Mixer::restartClock() {
    std::lock_guard lock(m_mutex);
    // Shifting every start by the old clock keeps the elapsed time: at clock 10 a start of 7
    // becomes -3, which is 3 s both before and after.
    for (auto& [id, s] : m_sources) s.startTime -= m_clock;
    m_clock = 0.0;
}

double Mixer::clock() const {
    std::lock_guard lock(m_mutex);
    return m_clock;
}

void Mixer::setObserver(AudioDevice* observer) {
    std::lock_guard lock(m_mutex);
    m_observer = observer;
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // Cleared before the pause check, so a paused mixer gives silence. Sources and limiter are
    // then not touched and go on from the same state.
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(m_mutex);
    if (m_paused) return;
    for (auto& [id, s] : m_sources) {
        if (s.playing) mixSource(s, out, frames);
    }
    m_limiter.process(out, frames);
}

void Mixer::setWaitsForClips(bool wait) {
    std::lock_guard lock(m_mutex);
    m_waitsForClips = wait;
}

void Mixer::mixSource(Source& s, float* out, int frames) {
    // Silent and held at its start until the samples are there, unless the device would rather wait.
    if (!m_waitsForClips && !s.clip->ready()) return;
    s.fresh = false;
    const AudioClip& clip = *s.clip;
    if (clip.frames() == 0) {
        s.playing = false;
        return;
    }
    const std::size_t length = clip.frames();
    const int channels = clip.channels();
    // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz device moves on by 0.91875.
    const double step = static_cast<double>(clip.sampleRate()) / m_sampleRate;
    // The most the volume may change per frame. A change from 0.5 to 1 takes 120 frames, and a
    // full one 240.
    const float glideStep = 1.0f / kVolumeGlideFrames;

    for (int i = 0; i < frames; ++i) {
        if (s.position >= static_cast<double>(length)) {
            if (!s.loop) {
                // Ends only what is heard. The game's state still runs to the clip's length on its
                // own clock, and no notice is sent.
                s.playing = false;
                s.position = 0.0;
                s.reader.reset();
                return;
            }
            // Keeps the part that ran past the end, so the loop does not drift: with 1000 frames,
            // position 1000.4 becomes 0.4.
            s.position = std::fmod(s.position, static_cast<double>(length));
        }
        // Linear interpolation between neighbouring frames resamples 44.1 kHz clips to the device rate;
        // a looping clip interpolates across its loop point so the seam stays smooth.
        const std::size_t i0 = static_cast<std::size_t>(s.position);
        // At position 10.25 the output is three quarters of frame 10 and one quarter of frame 11.
        const float frac = static_cast<float>(s.position - static_cast<double>(i0));
        std::size_t i1 = i0 + 1;
        const bool atEnd = i1 >= length;
        if (atEnd) i1 = 0;
        // The last frame of a one-shot has no neighbour, so it is blended towards 0 instead of
        // towards the clip's first frame.
        const bool interpolates = !atEnd || s.loop;
        // A streamed block still being rendered on a sound card: silence until it is there.
        if ((!s.reader.holds(i0) || (interpolates && !s.reader.holds(i1))) &&
            !s.reader.reach(clip, i0, s.loop, m_waitsForClips))
            return;
        if (s.appliedVolume != s.volume) {
            float diff = s.volume - s.appliedVolume;
            // Snaps to the target once within one step, so the glide neither overshoots nor hovers
            // around it.
            s.appliedVolume =
                std::abs(diff) <= glideStep ? s.volume : s.appliedVolume + std::copysign(glideStep, diff);
        }
        for (int c = 0; c < 2; ++c) {
            // A mono clip feeds its one channel to both sides.
            const int from = channels == 2 ? c : 0;
            float a = s.reader.at(i0, from);
            float b = interpolates ? s.reader.at(i1, from) : 0.0f;
            // Adds to what earlier sources wrote. The sum may pass full scale here, as the limiter
            // runs after the last source.
            out[2 * i + c] += (a + (b - a) * frac) * s.appliedVolume;
        }
        s.position += step;
    }
}

}  // namespace bc
