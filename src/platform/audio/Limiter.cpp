#include "platform/audio/Limiter.hpp"

#include <cmath>

namespace bc {

namespace {

constexpr float kAttackSeconds = 0.0005f;
constexpr float kReleaseSeconds = 0.15f;

// Identity up to the knee, then a curve with the same slope at the knee that approaches the
// ceiling: u / (1 + u) of the room left above the knee.
float softClip(float x) {
    const float a = std::fabs(x);
    if (a <= Limiter::kKnee) return x;
    constexpr float room = Limiter::kCeiling - Limiter::kKnee;
    const float u = (a - Limiter::kKnee) / room;
    return std::copysign(Limiter::kKnee + room * (u / (1.0f + u)), x);
}

}  // namespace

void Limiter::setSampleRate(int sampleRate) {
    const float rate = sampleRate > 0 ? float(sampleRate) : 48000.0f;
    // First-order followers; 1 / (time in frames) is close enough to 1 - exp(-1 / frames).
    m_attack = 1.0f / (kAttackSeconds * rate);
    m_release = 1.0f / (kReleaseSeconds * rate);
}

void Limiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        const float peak = std::fmax(std::fabs(l), std::fabs(r));
        m_envelope += (peak - m_envelope) * (peak > m_envelope ? m_attack : m_release);
        m_gain = m_envelope > kKnee ? kKnee / m_envelope : 1.0f;
        l = softClip(l * m_gain);
        r = softClip(r * m_gain);
    }
}

}  // namespace bc
