#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bc {

// Clips keep their samples as 16-bit PCM, as on a CD: half the memory of floats, and far below
// what a phone speaker can tell apart. Full scale is 32768; the top step is clipped to 32767.
inline std::int16_t toPcm16(float s) {
    // NaN or inf in a clip would poison every mixed sample after it.
    if (!std::isfinite(s)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::round(s * 32768.0f), -32768.0f, 32767.0f));
}

inline float fromPcm16(std::int16_t v) {
    return static_cast<float>(v) * (1.0f / 32768.0f);
}

}  // namespace bc
