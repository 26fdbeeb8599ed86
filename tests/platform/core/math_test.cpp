/*
 * The random ranges, smoothing, angle, rounding and integer helpers are checked at their edges:
 * range ends, reversed bounds, zero vectors, ties, NaN and overflow. The Random tests share one
 * global generator, so each seeds it first and does not depend on test order. Smoothing is checked
 * both over many steps and against one step worked out separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"

using namespace bc;

TEST(Random, RangesFollowTheirEnds) {
    Random::seed(1);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        // The int overload leaves out its upper end, so only 2, 3 and 4 may appear; the float
        // overload may return either end.
        int v = Random::range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawMin |= v == 2;
        sawMax |= v == 4;
        float f = Random::range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        float r = Random::range(3.f, 1.f);  // reversed bounds stay between the two
        ASSERT_GE(r, 1.f);
        ASSERT_LE(r, 3.f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::range(4, 4), 4);
    // Reversed int bounds yield the first argument, unlike the float overload, which still draws
    // between them.
    EXPECT_EQ(Random::range(4, 1), 4);
}

TEST(Random, SameSeedSameSequence) {
    Random::seed(99);
    float a = Random::value();
    int b = Random::range(0, 1000);
    Random::seed(99);
    EXPECT_EQ(a, Random::value());
    EXPECT_EQ(b, Random::range(0, 1000));
}

TEST(MathUtil, SmoothDampReachesTargetWithoutOvershoot) {
    float state = 0, x = 0;
    for (int i = 0; i < 200; ++i) {
        // The velocity lives in state and must be passed back in on each step. 200 steps cover
        // about 3.3 seconds, far beyond the 0.1 smoothing time.
        x = smoothDamp(x, 6.f, state, 0.1f, 1.f / 60.f);
        ASSERT_LE(x, 6.f);
    }
    EXPECT_NEAR(x, 6.f, 1e-3);
    // One step from the formula by hand: T=0.1, w=20, x=1/3.
    float s = 0;
    float r = smoothDamp(0.f, 6.f, s, 0.1f, 1.f / 60.f);
    float xx = 20.f / 60.f;
    float e = 1.f / (1.f + xx + 0.48f * xx * xx + 0.235f * xx * xx * xx);
    // Here temp is -120 / 60 = -2 and e is about 0.7167, so r is 6 - 8e, about 0.267, and the new
    // velocity is 40e, about 28.67.
    float temp = (0 + 20.f * -6.f) / 60.f;
    EXPECT_FLOAT_EQ(r, 6.f + (-6.f + temp) * e);
    EXPECT_FLOAT_EQ(s, (0 - 20.f * temp) * e);
}

TEST(MathUtil, AnglesAndRounding) {
    EXPECT_FLOAT_EQ(angleFromVector({0, -1}), 270.f);
    EXPECT_FLOAT_EQ(angleFromVector({1, 0}), 0.f);
    EXPECT_NEAR(angleBetween({1, 0}, {-1, 0}), 180.f, 1e-4);
    // A zero vector has no direction; the answer is 0, not NaN.
    EXPECT_FLOAT_EQ(angleBetween({0, 0}, {1, 0}), 0.f);
    EXPECT_NEAR(vectorFromAngle(90).y, 1.f, 1e-6);
    // Ties go to the even digit: 0.25 drops to 0.2, while 0.35 rises to 0.4.
    EXPECT_DOUBLE_EQ(roundOneDecimalEven(0.25), 0.2);
    EXPECT_DOUBLE_EQ(roundOneDecimalEven(0.35), 0.4);
    EXPECT_DOUBLE_EQ(roundOneDecimalEven(-0.04), -0.0);
    EXPECT_TRUE(approximately(Vec3{1, 1, 0}, Vec3{1, 1.000001f, 0}));
    EXPECT_FALSE(approximately(Vec3{1, 1, 0}, Vec3{1, 1.001f, 0}));
    EXPECT_EQ(Vec2(1e-7f, 0).normalized(), Vec2(0, 0));
}

TEST(MathUtil, SaturatingConversions) {
    EXPECT_EQ(truncToInt(-2.9), -2);
    EXPECT_EQ(truncToInt(1e30), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(truncToInt(-INFINITY), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(truncToInt(NAN), 0);
    EXPECT_EQ(positiveMod(-1, 4), 3);
    constexpr int32_t top = std::numeric_limits<int32_t>::max(), bottom = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(saturatingAdd(top, 1), top);
    EXPECT_EQ(saturatingAdd(top - 5, 5), top);
    // The second argument is 64 bits wide, so 4294967294 arrives whole and is clamped only after
    // the addition.
    EXPECT_EQ(saturatingAdd(5, int64_t(2) * top), top) << "a doubled payout";
    EXPECT_EQ(saturatingAdd(0, std::numeric_limits<int64_t>::max()), top);
    EXPECT_EQ(saturatingAdd(0, std::numeric_limits<int64_t>::min()), bottom);
    EXPECT_EQ(saturatingAdd(bottom, -1), bottom);
    EXPECT_EQ(saturatingAdd(-3, 5), 2);
}
