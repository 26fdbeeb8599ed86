#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bc {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Small and deterministic, so a sound renders the same on every machine.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
    float signedUnit() { return unit() * 2.0f - 1.0f; }

  private:
    std::uint64_t m_state;
};

// RBJ biquad; coefficients are refreshed every few samples while the cutoff sweeps.
class Biquad {
  public:
    void set(SynthFilterKind kind, float cutoff, float q, float sampleRate) {
        cutoff = std::clamp(cutoff, 20.0f, 0.45f * sampleRate);
        q = std::max(q, 0.1f);
        float w = kTwoPi * cutoff / sampleRate;
        float cw = std::cos(w), sw = std::sin(w);
        float alpha = sw / (2.0f * q);
        float a0 = 1.0f + alpha;
        switch (kind) {
            case SynthFilterKind::LowPass:
                m_b0 = (1.0f - cw) * 0.5f, m_b1 = 1.0f - cw, m_b2 = (1.0f - cw) * 0.5f;
                break;
            case SynthFilterKind::HighPass:
                m_b0 = (1.0f + cw) * 0.5f, m_b1 = -(1.0f + cw), m_b2 = (1.0f + cw) * 0.5f;
                break;
            case SynthFilterKind::BandPass:
                m_b0 = alpha, m_b1 = 0.0f, m_b2 = -alpha;
                break;
            case SynthFilterKind::None:
                m_b0 = a0, m_b1 = 0.0f, m_b2 = 0.0f;
                break;
        }
        m_a1 = -2.0f * cw;
        m_a2 = 1.0f - alpha;
        m_b0 /= a0, m_b1 /= a0, m_b2 /= a0, m_a1 /= a0, m_a2 /= a0;
    }
    float process(float x) {
        float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1, m_x1 = x, m_y2 = m_y1, m_y1 = y;
        return y;
    }

  private:
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

float oscillator(SynthWave wave, float phase, float pulseWidth, Rng& rng) {
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(kTwoPi * phase);
        case SynthWave::Triangle:
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case SynthWave::Square:
            return phase < pulseWidth ? 1.0f : -1.0f;
        case SynthWave::Saw:
            return 2.0f * phase - 1.0f;
        case SynthWave::Noise:
            return rng.signedUnit();
    }
    return 0.0f;
}

// One note of one voice, mono, `seconds` long plus the release. `pitchScale` moves the oscillator
// (a score's note, a footstep's jitter), `filterScale` the filter's cutoff.
std::vector<float> renderVoice(const SynthVoiceDef& v, float pitchScale, float filterScale, float seconds,
                               int sampleRate, Rng& rng) {
    const float sr = static_cast<float>(sampleRate);
    const SynthEnvelopeDef& env = v.envelope;
    const float release = std::max(env.release, 0.0f);
    const int noteFrames = std::max(1, static_cast<int>(seconds * sr));
    const int total = noteFrames + static_cast<int>(release * sr);
    std::vector<float> out(static_cast<std::size_t>(total));

    const int unison = std::clamp(v.unison, 1, 8);
    float phases[8];
    float detuneRatio[8];
    for (int u = 0; u < unison; ++u) {
        phases[u] = unison > 1 ? rng.unit() : 0.0f;
        float spread = unison > 1 ? (static_cast<float>(u) / (unison - 1) * 2.0f - 1.0f) : 0.0f;
        detuneRatio[u] = std::exp2(spread * v.detune / 1200.0f);
    }
    const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));

    float freq = std::max(v.freq * pitchScale, 1.0f);
    const float sweepTime = v.sweep > 0.0f ? v.sweep : seconds;
    const int sweepFrames = std::max(1, static_cast<int>(sweepTime * sr));
    const float freqRatio = v.freqEnd > 0.0f ? std::pow(v.freqEnd / v.freq, 1.0f / sweepFrames) : 1.0f;

    Biquad filter;
    const bool filtered = v.filter.kind != SynthFilterKind::None;
    const float filterTime = v.filter.time > 0.0f ? v.filter.time : seconds;
    const float filterFrom = std::max(v.filter.from * filterScale, 1.0f);
    const float filterTo = std::max(v.filter.to * filterScale, 1.0f);

    const int attackFrames = static_cast<int>(std::max(env.attack, 0.0f) * sr);
    const float decayMul = env.decay > 0.0f ? std::exp(-1.0f / (env.decay * sr)) : 1.0f;
    const float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    float decayPart = 1.0f;  // (level - sustain) / (1 - sustain) after the attack
    float levelAtRelease = 0.0f;
    const float driveNorm = v.drive > 0.0f ? 1.0f / std::tanh(v.drive) : 1.0f;

    for (int i = 0; i < total; ++i) {
        if (filtered && i % 16 == 0) {
            float t = std::min(static_cast<float>(i) / (filterTime * sr), 1.0f);
            float cutoff = filterFrom * std::pow(filterTo / filterFrom, t);
            filter.set(v.filter.kind, cutoff, v.filter.q, sr);
        }
        float f = freq;
        if (v.vibratoDepth > 0.0f && v.vibratoRate > 0.0f)
            f *= std::exp2(v.vibratoDepth / 1200.0f * std::sin(kTwoPi * v.vibratoRate * i / sr));
        float s = 0.0f;
        for (int u = 0; u < unison; ++u) {
            s += oscillator(v.wave, phases[u], v.pulseWidth, rng);
            phases[u] += f * detuneRatio[u] / sr;
            phases[u] -= std::floor(phases[u]);
        }
        s *= unisonGain;
        if (i < sweepFrames) freq *= freqRatio;
        if (filtered) s = filter.process(s);
        if (v.drive > 0.0f) s = std::tanh(s * v.drive) * driveNorm;

        float level;
        if (i < attackFrames) {
            level = static_cast<float>(i) / attackFrames;
        } else {
            level = sustain + (1.0f - sustain) * decayPart;
            decayPart *= decayMul;
        }
        if (i < noteFrames) {
            levelAtRelease = level;
        } else {
            float r = 1.0f - static_cast<float>(i - noteFrames) / std::max(1.0f, release * sr);
            level = levelAtRelease * std::max(r, 0.0f);
        }
        out[static_cast<std::size_t>(i)] = s * level * v.gain;
    }
    return out;
}

// Adds a mono note into an interleaved buffer at `offset` frames, panned; wraps when looping.
void addNote(std::vector<float>& dest, int channels, std::size_t destFrames, long offset,
             const std::vector<float>& note, float gain, float pan, bool wrap) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Equal power, so a centred voice is as loud as a panned one.
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    float gains[2] = {std::cos(angle) * 1.41421356f * gain, std::sin(angle) * 1.41421356f * gain};
    if (channels == 1) gains[0] = gain;
    const long n = static_cast<long>(destFrames);
    for (std::size_t i = 0; i < note.size(); ++i) {
        long at = offset + static_cast<long>(i);
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        for (int c = 0; c < channels; ++c)
            dest[static_cast<std::size_t>(at) * channels + c] += note[i] * gains[c];
    }
}

// Removes DC with a gentle high-pass; a loop is run through once first so the filter state at the
// seam matches, then normalises the peak.
void finish(std::vector<float>& buf, int channels, bool loop, float peak) {
    const float r = 0.9985f;
    for (int c = 0; c < channels; ++c) {
        float x1 = 0.0f, y1 = 0.0f;
        const std::size_t frames = buf.size() / channels;
        for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
            for (std::size_t i = 0; i < frames; ++i) {
                float x = buf[i * channels + c];
                float y = x - x1 + r * y1;
                x1 = x, y1 = y;
                if (pass == 1) buf[i * channels + c] = y;
            }
        }
    }
    float maxAbs = 0.0f;
    for (float s : buf) maxAbs = std::max(maxAbs, std::abs(s));
    peak = std::clamp(peak, 0.0f, 0.99f);
    if (maxAbs > 1e-9f) {
        float k = peak / maxAbs;
        for (float& s : buf) s *= k;
    }
}

}  // namespace

ClipPtr Synth::renderSound(const SynthSoundDef& def) {
    const int sr = def.sampleRate;
    const int channels = def.channels == 2 ? 2 : 1;
    Rng rng(def.seed);

    struct Event {
        const SynthLayerDef* layer;
        float start;
        float pitch;
        float gain;
    };
    std::vector<Event> events;
    float end = 0.0f;
    for (const SynthLayerDef& layer : def.layers) {
        for (int k = 0; k < std::max(layer.repeat, 1); ++k) {
            float start = layer.start + k * layer.interval + layer.timeJitter * rng.signedUnit();
            float pitch = std::exp2(layer.pitchJitter * rng.signedUnit() / 12.0f);
            float gain = 1.0f - layer.gainJitter * rng.unit();
            events.push_back({&layer, std::max(start, 0.0f), pitch, gain});
            end = std::max(end, start + layer.duration + std::max(layer.voice.envelope.release, 0.0f));
        }
    }
    const float length = def.length > 0.0f ? def.length : end;
    const std::size_t frames = static_cast<std::size_t>(std::max(length, 0.0f) * sr);
    std::vector<float> buf(frames * channels);
    if (frames > 0) {
        for (const Event& e : events) {
            std::vector<float> note =
                renderVoice(e.layer->voice, e.pitch, e.pitch, e.layer->duration, sr, rng);
            addNote(buf, channels, frames, static_cast<long>(e.start * sr), note, e.gain, e.layer->voice.pan,
                    def.loop);
        }
        finish(buf, channels, def.loop, def.peak);
    }
    return AudioClip::create(def.name, sr, channels, std::move(buf));
}

ClipPtr Synth::renderScore(const SynthScoreDef& def, const std::atomic<bool>* cancel) {
    const int sr = def.sampleRate;
    Rng rng(def.seed);
    const double beatSeconds = 60.0 / std::max(def.bpm, 1.0f);
    const int totalBeats = std::max(def.bars, 1) * std::max(def.beatsPerBar, 1);
    const std::size_t frames = static_cast<std::size_t>(std::llround(totalBeats * beatSeconds * sr));
    std::vector<float> buf(frames * 2);

    for (const SynthTrackDef& track : def.tracks) {
        const int patternBeats = track.repeatBars > 0 ? track.repeatBars * def.beatsPerBar : totalBeats;
        const int copies = std::max(1, (totalBeats + patternBeats - 1) / patternBeats);
        for (int copy = 0; copy < copies; ++copy) {
            for (const SynthNoteDef& note : track.notes) {
                if (cancel && cancel->load(std::memory_order_relaxed)) return nullptr;
                const double beat = note.beat + static_cast<double>(copy) * patternBeats;
                if (beat >= totalBeats) continue;
                const long offset = static_cast<long>(std::llround(beat * beatSeconds * sr));
                for (const SynthVoiceDef& voice : track.voices) {
                    const float seconds = voice.duration > 0.0f
                                              ? voice.duration
                                              : static_cast<float>(note.length * beatSeconds);
                    std::vector<int> pitches = note.pitches;
                    if (pitches.empty() || voice.fixedPitch) pitches = {-1};
                    for (int pitch : pitches) {
                        // A pitched voice is tuned so that its `freq` plays the note.
                        float scale =
                            pitch < 0 ? 1.0f : 440.0f * std::exp2((pitch - 69) / 12.0f) / voice.freq;
                        std::vector<float> rendered = renderVoice(voice, scale, 1.0f, seconds, sr, rng);
                        addNote(buf, 2, frames, offset, rendered, track.gain * note.velocity,
                                std::clamp(track.pan + voice.pan, -1.0f, 1.0f), true);
                    }
                }
            }
        }
    }
    finish(buf, 2, true, def.peak);
    return AudioClip::create(def.name, sr, 2, std::move(buf));
}

}  // namespace bc
