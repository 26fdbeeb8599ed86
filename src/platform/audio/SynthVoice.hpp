#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SynthDef.hpp"

namespace bc {

// Small and deterministic, so a sound renders the same on every machine. Each draw moves the state
// on by the same step, so a renderer can jump to where a later note's draws begin.
class SynthRng {
  public:
    static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;
    explicit SynthRng(std::uint64_t seed) : m_state(seed * kStep + 0x632BE59BD9B4E019ull) {}
    static SynthRng atState(std::uint64_t state) {
        SynthRng r(0);
        r.m_state = state;
        return r;
    }
    std::uint64_t state() const { return m_state; }
    void skip(std::uint64_t draws) { m_state += draws * kStep; }

    std::uint64_t next() {
        std::uint64_t z = (m_state += kStep);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
    float signedUnit() { return unit() * 2.0f - 1.0f; }

  private:
    std::uint64_t m_state;
};

// Frames one note of `v` lasts: `seconds` plus the release.
int voiceFrames(const SynthVoiceDef& v, float seconds, int sampleRate);
// How many draws renderVoice takes from the generator for that note.
std::uint64_t voiceDraws(const SynthVoiceDef& v, float seconds, int sampleRate);

// One note of one voice, mono, voiceFrames() long, into `out` (resized). `pitchScale` moves the
// oscillator (a score's note, a footstep's jitter), `filterScale` the filter's cutoff.
void renderVoice(const SynthVoiceDef& v, float pitchScale, float filterScale, float seconds, int sampleRate,
                 SynthRng& rng, std::vector<float>& out);

// The same note (at the filter's own cutoff) added into an interleaved stereo ring times `gains`,
// leaving out its first `skip` frames: note frame `skip` lands on ring frame `at`, and so on round.
void addVoice(const SynthVoiceDef& v, float pitchScale, float seconds, int sampleRate, SynthRng& rng,
              const float gains[2], std::vector<float>& ring, std::size_t at, int skip);

// Equal-power gains of a mono note on the left and right channels (the first alone for mono).
void panGains(float pan, float gain, int channels, float gains[2]);

}  // namespace bc
