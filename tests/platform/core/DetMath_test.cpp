#include "platform/core/DetMath.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

namespace dm = bc::detmath;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Floats in the order of the number line as integers, so that neighbours differ by one.
int64_t ordered(float f) {
    const int32_t i = std::bit_cast<int32_t>(f);
    return i < 0 ? -int64_t(i & 0x7fffffff) : int64_t(i);
}
int64_t ulps(float a, float b) {
    return std::llabs(ordered(a) - ordered(b));
}

// The C library's double functions are far more accurate than a float needs, so their result
// rounded to float is the reference (they may differ between CPUs; a float rounding of them does
// not, but for values right at a midpoint).
struct Unary {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> reference;
    float lo, hi;
};

float sampleIn(std::mt19937& gen, float lo, float hi, int i, int n) {
    // Half evenly spaced, half uniform random: both ends and the middle get visited.
    if (i % 2 == 0) return lo + (hi - lo) * float(i) / float(n);
    return std::uniform_real_distribution<float>(lo, hi)(gen);
}

}  // namespace

TEST(DetMath, UnaryFunctionsAreWithinOneUlpOfTheTrueValue) {
    const Unary table[] = {
        {"sin", dm::sin, [](double x) { return std::sin(x); }, -60.f, 60.f},
        {"sin small", dm::sin, [](double x) { return std::sin(x); }, -1e-3f, 1e-3f},
        {"sin far", dm::sin, [](double x) { return std::sin(x); }, -1e6f, 1e6f},
        {"cos", dm::cos, [](double x) { return std::cos(x); }, -60.f, 60.f},
        {"cos far", dm::cos, [](double x) { return std::cos(x); }, -1e6f, 1e6f},
        {"tan", dm::tan, [](double x) { return std::tan(x); }, -1.57f, 1.57f},
        {"tan wide", dm::tan, [](double x) { return std::tan(x); }, -40.f, 40.f},
        {"asin", dm::asin, [](double x) { return std::asin(x); }, -1.f, 1.f},
        {"acos", dm::acos, [](double x) { return std::acos(x); }, -1.f, 1.f},
        {"atan", dm::atan, [](double x) { return std::atan(x); }, -8.f, 8.f},
        {"atan wide", dm::atan, [](double x) { return std::atan(x); }, -1e7f, 1e7f},
        {"exp2", dm::exp2, [](double x) { return std::exp2(x); }, -149.5f, 127.9f},
        {"exp2 near 0", dm::exp2, [](double x) { return std::exp2(x); }, -2.f, 2.f},
    };
    std::mt19937 gen(7);
    const int n = 100000;
    for (const Unary& f : table) {
        int64_t worst = 0;
        float worstAt = 0;
        for (int i = 0; i <= n; ++i) {
            const float x = sampleIn(gen, f.lo, f.hi, i, n);
            const int64_t e = ulps(f.ours(x), float(f.reference(x)));
            if (e > worst) worst = e, worstAt = x;
        }
        EXPECT_LE(worst, 1) << f.name << " at " << worstAt;
    }
}

TEST(DetMath, SinAndCosStayAccurateNextToEveryQuarterTurn) {
    // x - k * pi/2 cancels almost all of x there: the reduction must carry pi/2 to more bits.
    for (int k = -2000; k <= 2000; ++k) {
        const float c = float(k * 1.5707963267948966);
        for (float x : {std::nextafter(c, -kInf), c, std::nextafter(c, kInf)}) {
            ASSERT_LE(ulps(dm::sin(x), float(std::sin(double(x)))), 1) << x;
            ASSERT_LE(ulps(dm::cos(x), float(std::cos(double(x)))), 1) << x;
        }
    }
}

TEST(DetMath, Atan2AndHypotAreWithinOneUlpOverEveryQuadrantAndScale) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> mant(-1.f, 1.f);
    std::uniform_int_distribution<int> expo(-40, 40);
    int64_t worstAtan = 0, worstHypot = 0;
    for (int i = 0; i < 200000; ++i) {
        const float y = std::ldexp(mant(gen), expo(gen)), x = std::ldexp(mant(gen), expo(gen));
        worstAtan = std::max(worstAtan, ulps(dm::atan2(y, x), float(std::atan2(double(y), double(x)))));
        worstHypot = std::max(worstHypot, ulps(dm::hypot(x, y), float(std::hypot(double(x), double(y)))));
    }
    EXPECT_LE(worstAtan, 1);
    EXPECT_LE(worstHypot, 1);
}

TEST(DetMath, EdgeCasesGiveTheCLibrarysExactAnswers) {
    struct Case {
        const char* what;
        float got, want;
    };
    const float halfPi = float(1.5707963267948966), pi = float(3.141592653589793);
    const Case cases[] = {
        {"sin(+0)", dm::sin(0.f), 0.f},
        {"sin(-0)", dm::sin(-0.f), -0.f},
        {"cos(0)", dm::cos(0.f), 1.f},
        {"cos(-0)", dm::cos(-0.f), 1.f},
        {"tan(-0)", dm::tan(-0.f), -0.f},
        {"asin(-0)", dm::asin(-0.f), -0.f},
        {"asin(1)", dm::asin(1.f), halfPi},
        {"asin(-1)", dm::asin(-1.f), -halfPi},
        {"acos(1)", dm::acos(1.f), 0.f},
        {"acos(0)", dm::acos(0.f), halfPi},
        {"acos(-1)", dm::acos(-1.f), pi},
        {"atan(inf)", dm::atan(kInf), halfPi},
        {"atan(-0)", dm::atan(-0.f), -0.f},
        {"exp2(0)", dm::exp2(0.f), 1.f},
        {"exp2(-149)", dm::exp2(-149.f), std::numeric_limits<float>::denorm_min()},
        {"exp2(-150)", dm::exp2(-150.f), 0.f},
        {"exp2(-inf)", dm::exp2(-kInf), 0.f},
        {"exp2(128)", dm::exp2(128.f), kInf},
        {"exp2(inf)", dm::exp2(kInf), kInf},
        {"hypot(3, 4)", dm::hypot(3.f, 4.f), 5.f},
        {"hypot(-0, -0)", dm::hypot(-0.f, -0.f), 0.f},
        {"hypot(inf, nan)", dm::hypot(kInf, kNaN), kInf},
        {"hypot(nan, -inf)", dm::hypot(kNaN, -kInf), kInf},
        {"hypot(3e38, 3e38)", dm::hypot(3e38f, 3e38f), kInf},
        {"hypot(1e-45, 0)", dm::hypot(1e-45f, 0.f), 1e-45f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::bit_cast<uint32_t>(c.got), std::bit_cast<uint32_t>(c.want)) << c.what;
    for (int k = -149; k <= 127; ++k) ASSERT_EQ(dm::exp2(float(k)), std::ldexp(1.f, k)) << k;

    // atan2's zeros and infinities, each against the C library (the C standard fixes them).
    const float specials[] = {0.f, -0.f, 1.f, -1.f, kInf, -kInf};
    for (float y : specials)
        for (float x : specials)
            EXPECT_EQ(std::bit_cast<uint32_t>(dm::atan2(y, x)), std::bit_cast<uint32_t>(std::atan2(y, x)))
                << "atan2(" << y << ", " << x << ")";

    for (float nan : {dm::sin(kInf), dm::cos(-kInf), dm::tan(kNaN), dm::asin(1.0000001f), dm::acos(-2.f),
                      dm::atan(kNaN), dm::atan2(kNaN, 1.f), dm::atan2(1.f, kNaN), dm::exp2(kNaN)})
        EXPECT_TRUE(std::isnan(nan));
}

// The exact bits on x86-64. The same build on arm64 and armhf must give them too: a compiler that
// fuses multiply-adds here, or a change of the polynomials, shows at once.
TEST(DetMath, ResultsArePinnedToTheBit) {
    struct Pin {
        const char* what;
        float got;
        uint32_t bits;
    };
    const Pin pins[] = {
        {"sin(0.7)", dm::sin(0.7f), 0x3f24eb73},
        {"cos(2.5)", dm::cos(2.5f), 0xbf4d17bf},
        {"sin(1000.3)", dm::sin(1000.3f), 0x3f74c587},
        {"tan(1.2)", dm::tan(1.2f), 0x40249e23},
        {"asin(0.31)", dm::asin(0.31f), 0x3ea160fb},
        {"acos(-0.77)", dm::acos(-0.77f), 0x401cc6dc},
        {"atan2(-0.4, -3.1)", dm::atan2(-0.4f, -3.1f), 0xc040d968},
        {"atan2(7, 0.01)", dm::atan2(7.f, 0.01f), 0x3fc8e10b},
        {"exp2(1.37)", dm::exp2(1.37f), 0x40256bd1},
        {"exp2(-20.6)", dm::exp2(-20.6f), 0x3528e5a0},
        {"hypot(0.3, 0.7)", dm::hypot(0.3f, 0.7f), 0x3f42f6bb},
    };
    for (const Pin& p : pins) EXPECT_EQ(std::bit_cast<uint32_t>(p.got), p.bits) << p.what << " = " << p.got;
}
