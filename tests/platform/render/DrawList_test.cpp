#include "platform/render/DrawList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace bc::test {

namespace {
// The packing's definition: each channel clamped to [0, 1], times 255, rounded half away from zero.
uint32_t reference(Color c) {
    auto b = [](float v) { return uint32_t(uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f))); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}
float fromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
}  // namespace

// Every value near each step between two bytes (a few floats either side of k + 0.5 over 255),
// the edges and values outside [0, 1] pack as the definition says.
TEST(PackColor, MatchesRoundingHalfAwayFromZeroAtEveryStep) {
    std::vector<float> values{0.f,
                              -0.f,
                              1.f,
                              -1.f,
                              2.f,
                              1e30f,
                              -1e30f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::denorm_min(),
                              0.5f,
                              0.2f,
                              0.7f};
    for (int k = 0; k < 255; ++k) {
        const float edge = (float(k) + 0.5f) / 255.f;
        uint32_t bits;
        std::memcpy(&bits, &edge, 4);
        for (int d = -64; d <= 64; ++d) values.push_back(fromBits(bits + uint32_t(d)));
    }
    for (float v : values) {
        const Color c{v, 1.f - v, v * 0.5f, v};
        EXPECT_EQ(packColor(c), reference(c)) << v;
    }
    EXPECT_EQ(packColor({0.5f, 0.f, 1.f, 1.f}), 0xffff0080u);
    EXPECT_EQ(packColor({std::nanf(""), 0, 0, 0}) & 0xffu, 0u);
}

}  // namespace bc::test
