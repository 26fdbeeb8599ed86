/*
 * Checks the conversion between float samples and 16-bit PCM, first for accuracy across the range,
 * then at its edges.
 */
#include "platform/audio/Pcm16.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bc {
namespace {

TEST(Pcm16Test, RoundTripsWithinHalfAStep) {
    for (int i = -100000; i <= 100000; ++i) {
        // The factor keeps inputs near the top code: 0.99997 scales to about 32767.02, whereas 1.0
        // would clip and miss by a whole step.
        const float s = static_cast<float>(i) / 100000.0f * 0.99997f;
        EXPECT_LE(std::abs(fromPcm16(toPcm16(s)) - s), 0.5f / 32768.0f) << s;
    }
}

TEST(Pcm16Test, ClipsAtFullScaleAndSilencesWhatIsNotANumber) {
    struct Case {
        float in;
        int out;
    };
    // 1.0 would scale to 32768, one past the largest code. Infinities become silence, not full
    // scale.
    const Case cases[] = {{0.0f, 0},
                          {0.5f, 16384},
                          {-0.5f, -16384},
                          {1.0f, 32767},
                          {4.0f, 32767},
                          {-1.0f, -32768},
                          {-4.0f, -32768},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0},
                          {-std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(toPcm16(c.in), c.out) << c.in;
    EXPECT_EQ(fromPcm16(-32768), -1.0f);
}

}  // namespace
}  // namespace bc
