/*
 * Synthesizes single notes sample by sample. In each frame the detuned oscillator copies are
 * summed, filtered, driven, shaped by the envelope and handed to a callback, which either stores
 * the sample in a mono buffer or mixes it into a stereo ring. `voiceFrames` and `voiceDraws`
 * predict a note's length and random draws without rendering it, so they must change together with
 * `synthesise`. The caller's generator carries on from note to note, which makes the order of
 * draws part of the result.
 */
#include "platform/audio/SynthVoice.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// RBJ biquad; coefficients are refreshed every few samples while the cutoff sweeps.
class Biquad {
  public:
    // Computes new coefficients but leaves the sample history alone, so the cutoff can move during
    // a note without restarting the filter. The clamp keeps the cutoff below half the sample rate:
    // at 48000 the limit is 21600.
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
        // Dividing by a0 here spares process() a division per sample.
        m_b0 /= a0, m_b1 /= a0, m_b2 /= a0, m_a1 /= a0, m_a2 /= a0;
    }
    float process(float x) {
        float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        // Older values must move first; storing x or y earlier would overwrite the history still
        // to be shifted.
        m_x2 = m_x1, m_x1 = x, m_y2 = m_y1, m_y1 = y;
        return y;
    }

  private:
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Expects phase in [0, 1). The triangle runs from -1 at 0 through 0 at 0.25 to 1 at 0.5 and back.
// Noise ignores the phase and takes one draw per call, which voiceDraws counts on.
float oscillator(SynthWave wave, float phase, float pulseWidth, SynthRng& rng) {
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

int noteFrames(float seconds, int sampleRate) {
    // Even a zero-length note holds for one frame, so synthesise has a level to release from.
    return std::max(1, static_cast<int>(seconds * static_cast<float>(sampleRate)));
}

int unisonOf(const SynthVoiceDef& v) {
    // The upper limit matches the fixed arrays of 8 in synthesise.
    return std::clamp(v.unison, 1, 8);
}

}  // namespace

int voiceFrames(const SynthVoiceDef& v, float seconds, int sampleRate) {
    const float release = std::max(v.envelope.release, 0.0f);
    return noteFrames(seconds, sampleRate) + static_cast<int>(release * static_cast<float>(sampleRate));
}

// Mirrors the draws in synthesise: one start phase per copy when there are several, plus one per
// copy and frame for noise. Three noise copies over 750 frames take 3 + 2250 = 2253.
std::uint64_t voiceDraws(const SynthVoiceDef& v, float seconds, int sampleRate) {
    const auto unison = static_cast<std::uint64_t>(unisonOf(v));
    std::uint64_t draws = unison > 1 ? unison : 0;  // the copies' start phases
    if (v.wave == SynthWave::Noise)
        draws += unison * static_cast<std::uint64_t>(voiceFrames(v, seconds, sampleRate));
    return draws;
}

namespace {

// The note's samples in order, each handed to `put(i, sample)`.
template <class Put>
void synthesise(const SynthVoiceDef& v, float pitchScale, float filterScale, float seconds, int sampleRate,
                SynthRng& rng, Put&& put) {
    const float sr = static_cast<float>(sampleRate);
    const SynthEnvelopeDef& env = v.envelope;
    const float release = std::max(env.release, 0.0f);
    const int held = noteFrames(seconds, sampleRate);
    const int total = voiceFrames(v, seconds, sampleRate);

    const int unison = unisonOf(v);
    float phases[8];
    float detuneRatio[8];
    for (int u = 0; u < unison; ++u) {
        phases[u] = unison > 1 ? rng.unit() : 0.0f;
        // Spreads the copies evenly from -1 to 1. With three copies and a detune of 12 cents, the
        // ratios are about 0.993, 1 and 1.007.
        float spread = unison > 1 ? (static_cast<float>(u) / (unison - 1) * 2.0f - 1.0f) : 0.0f;
        detuneRatio[u] = std::exp2(spread * v.detune / 1200.0f);
    }
    // Copies with unrelated phases add in power rather than amplitude, so the sum is scaled by the
    // square root: four copies get 0.5.
    const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));

    float freq = std::max(v.freq * pitchScale, 1.0f);
    const float sweepTime = v.sweep > 0.0f ? v.sweep : seconds;
    const int sweepFrames = std::max(1, static_cast<int>(sweepTime * sr));
    // Per-frame factor that covers the whole sweep after sweepFrames multiplications. It uses the
    // unscaled v.freq, so pitchScale moves both ends alike: 440 to 880 at scale 2 runs from 880 to
    // 1760.
    const float freqRatio = v.freqEnd > 0.0f ? std::pow(v.freqEnd / v.freq, 1.0f / sweepFrames) : 1.0f;

    Biquad filter;
    const bool filtered = v.filter.kind != SynthFilterKind::None;
    const float filterTime = v.filter.time > 0.0f ? v.filter.time : seconds;
    const float filterFrom = std::max(v.filter.from * filterScale, 1.0f);
    const float filterTo = std::max(v.filter.to * filterScale, 1.0f);

    const int attackFrames = static_cast<int>(std::max(env.attack, 0.0f) * sr);
    // After `decay` seconds about 37% of the distance to sustain remains. A decay of 0 gives a
    // factor of 1, which holds full level after the attack.
    const float decayMul = env.decay > 0.0f ? std::exp(-1.0f / (env.decay * sr)) : 1.0f;
    const float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    float decayPart = 1.0f;  // (level - sustain) / (1 - sustain) after the attack
    float levelAtRelease = 0.0f;
    // Scales the driven signal so that an input of 1 still comes out as 1.
    const float driveNorm = v.drive > 0.0f ? 1.0f / std::tanh(v.drive) : 1.0f;

    for (int i = 0; i < total; ++i) {
        // Frame 0 always sets the coefficients before the first process() call. The cutoff moves
        // by equal ratios: from 200 to 3200, the halfway point is 800.
        if (filtered && i % 16 == 0) {
            float t = std::min(static_cast<float>(i) / (filterTime * sr), 1.0f);
            float cutoff = filterFrom * std::pow(filterTo / filterFrom, t);
            filter.set(v.filter.kind, cutoff, v.filter.q, sr);
        }
        // Vibrato bends this copy only; applied to freq, it would pile up from frame to frame.
        float f = freq;
        if (v.vibratoDepth > 0.0f && v.vibratoRate > 0.0f)
            f *= std::exp2(v.vibratoDepth / 1200.0f * std::sin(kTwoPi * v.vibratoRate * i / sr));
        float s = 0.0f;
        for (int u = 0; u < unison; ++u) {
            s += oscillator(v.wave, phases[u], v.pulseWidth, rng);
            phases[u] += f * detuneRatio[u] / sr;
            // Wraps the phase back into [0, 1), even when one step is longer than a whole cycle.
            phases[u] -= std::floor(phases[u]);
        }
        s *= unisonGain;
        if (i < sweepFrames) freq *= freqRatio;
        if (filtered) s = filter.process(s);
        // Drive comes before the envelope, so the amount of distortion does not fade with the
        // note.
        if (v.drive > 0.0f) s = std::tanh(s * v.drive) * driveNorm;

        float level;
        if (i < attackFrames) {
            level = static_cast<float>(i) / attackFrames;
        } else {
            level = sustain + (1.0f - sustain) * decayPart;
            decayPart *= decayMul;
        }
        if (i < held) {
            // The release starts from the last held level, even inside the attack: with a
            // 100-frame attack and 50 held frames it falls from 0.49.
            levelAtRelease = level;
        } else {
            float r = 1.0f - static_cast<float>(i - held) / std::max(1.0f, release * sr);
            level = levelAtRelease * std::max(r, 0.0f);
        }
        put(i, s * level * v.gain);
    }
}

}  // namespace

void renderVoice(const SynthVoiceDef& v, float pitchScale, float filterScale, float seconds, int sampleRate,
                 SynthRng& rng, std::vector<float>& out) {
    // synthesise visits exactly this many frames, so whatever a reused buffer held is overwritten.
    out.resize(static_cast<std::size_t>(voiceFrames(v, seconds, sampleRate)));
    synthesise(v, pitchScale, filterScale, seconds, sampleRate, rng,
               [&out](int i, float s) { out[static_cast<std::size_t>(i)] = s; });
}

void addVoice(const SynthVoiceDef& v, float pitchScale, float seconds, int sampleRate, SynthRng& rng,
              const float gains[2], std::vector<float>& ring, std::size_t at, int skip) {
    const std::size_t ringFrames = ring.size() / 2;
    // `at` must be below ringFrames, because the wrap below tests only for equality.
    std::size_t w = at;
    synthesise(v, pitchScale, 1.0f, seconds, sampleRate, rng, [&](int i, float s) {
        // Skipped frames are still synthesized, since phases, filter history, envelope and random
        // draws all build on the frames before.
        if (i < skip) return;
        ring[2 * w] += s * gains[0];
        ring[2 * w + 1] += s * gains[1];
        if (++w == ringFrames) w = 0;
    });
}

void panGains(float pan, float gain, int channels, float gains[2]) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    gains[0] = std::cos(angle) * 1.41421356f * gain;
    // At pan 0 both cosine and sine are about 0.707, so each side gets exactly the plain gain up
    // to rounding; at -1 the left gets 1.414 times the gain and the right nothing.
    gains[1] = std::sin(angle) * 1.41421356f * gain;
    if (channels == 1) gains[0] = gain;
}

}  // namespace bc
