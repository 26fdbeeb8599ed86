#pragma once

namespace bc {

// The master bus's limiter: the sum of all sources never reaches full scale, so a pile of blasts
// over the music is squeezed instead of clipped flat. Below the knee the mix passes bit for bit.
// Two stages, no look-ahead (nothing is delayed):
// - a gain rider that follows the stereo peak (fast up, slow down) and turns the whole bus down
//   while the peak is above the knee, so a loud moment keeps its shape at a bearable level;
// - a soft clip above the knee that bends every sample smoothly towards the ceiling, never reaching
//   it, and catches what the rider has not caught up with in the first milliseconds of a blast.
// Cheap (a few multiplies a frame, one divide above the knee) and deterministic: no transcendental
// functions, the same samples in give the same samples out.
class Limiter {
  public:
    static constexpr float kKnee = 0.8f;
    static constexpr float kCeiling = 0.95f;  // about -0.45 dBFS

    explicit Limiter(int sampleRate = 48000) { setSampleRate(sampleRate); }
    void setSampleRate(int sampleRate);
    // Limits `frames` interleaved stereo frames in place. NaN and inf become silence.
    void process(float* stereo, int frames);
    // The rider's gain on the last frame (1 when the bus was below the knee).
    float gain() const { return m_gain; }

  private:
    float m_attack = 0, m_release = 0;  // per-frame steps of the peak follower
    float m_envelope = 0;
    float m_gain = 1;
};

}  // namespace bc
