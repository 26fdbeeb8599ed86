/*
 * Interpolation, smoothing, angle conversion and range-limited integer arithmetic as free
 * functions that keep no state of their own; smoothDamp's memory belongs to the caller. The vector
 * and colour lerps go through the scalar one, so they share its clamp. Trigonometry goes through
 * detmath instead of the standard library.
 */
#include "platform/core/MathUtil.hpp"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/core/DetMath.hpp"

namespace bc {

float clamp01(float t) {
    return t < 0 ? 0.f : (t > 1 ? 1.f : t);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float smoothDamp(float current, float target, float& state, float smoothTime, float dt) {
    float T = std::max(0.0001f, smoothTime);
    float omega = 2.f / T;
    float x = omega * dt;
    // A rational approximation of exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (state + omega * change) * dt;
    state = (state - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True once the step reaches or passes the target. Going from 0 to 10, a result of 10.2
    // becomes 10 and the velocity is cleared, so it does not swing back.
    if ((target > current) == (result > target)) {
        result = target;
        state = 0.f;
    }
    return result;
}

float angleBetween(Vec2 a, Vec2 b) {
    float d = std::sqrt(a.sqrLength() * b.sqrLength());
    if (d < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos is undefined.
    float c = std::clamp(Vec2::dot(a, b) / d, -1.f, 1.f);
    return detmath::acos(c) * 180.f / kPi;
}

float angleFromVector(Vec2 v) {
    float a = detmath::atan2(v.y, v.x) * 180.f / kPi;
    if (a < 0) a += 360.f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added.
    if (a >= 360.f) a = 0.f;
    return a;
}

Vec3 vectorFromAngle(float degrees) {
    float r = degrees * kPi / 180.f;
    return {detmath::cos(r), detmath::sin(r), 0.f};
}

bool approximately(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return Vec3::dot(d, d) < 1e-10f;
}
bool approximately(Vec2 a, Vec2 b) {
    return (a - b).sqrLength() < 1e-10f;
}

double roundOneDecimalEven(double v) {
    if (!std::isfinite(v)) return v;
    double scaled = v * 10.0;
    // 0.25 scales to 2.5 and gives 0.2, while 0.75 scales to 7.5 and gives 0.8.
    double r = std::nearbyint(scaled);  // default rounding mode: ties to even
    return r / 10.0;
}

int32_t truncToInt(double v) {
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast because casting an out-of-range double is undefined.
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int positiveMod(int v, int m) {
    if (m == 0) return 0;
    // Widened first, since the absolute value of the lowest int does not fit an int. With m = 5 or
    // -5, v = -1 leaves -1 and becomes 4.
    long long mm = std::llabs(static_cast<long long>(m));
    long long r = static_cast<long long>(v) % mm;
    if (r < 0) r += mm;
    return static_cast<int>(r);
}

int32_t saturatingAdd(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // b is clamped first, so that the sum itself cannot overflow.
    return int32_t(std::clamp(int64_t(a) + std::clamp(b, 2 * lo, 2 * hi), lo, hi));
}

}  // namespace bc
