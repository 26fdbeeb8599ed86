#pragma once
#include <cstdint>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

namespace bc {

constexpr float kPi = 3.14159265358979f;

float clamp01(float t);
// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec2 lerp(Vec2 a, Vec2 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);

// Critically damped smoothing towards target; state is the caller's velocity memory.
float smoothDamp(float current, float target, float& state, float smoothTime, float dt);

// Unsigned angle in degrees between two 2D vectors, in [0, 180]; 0 when either is zero.
float angleBetween(Vec2 a, Vec2 b);
// atan2(y, x) in degrees, in [0, 360).
float angleFromVector(Vec2 v);
// (cos a, sin a, 0) for a in degrees.
Vec3 vectorFromAngle(float degrees);
// Squared distance below 1e-10.
bool approximately(Vec3 a, Vec3 b);
bool approximately(Vec2 a, Vec2 b);
// Sign where 0 counts as +1.
inline float signOf(float v) {
    return v >= 0 ? 1.f : -1.f;
}
// Rounds to one decimal place with ties to even.
double roundOneDecimalEven(double v);
// Truncates toward zero, saturating at the int range; NaN gives 0.
int32_t truncToInt(double v);
// Remainder with the sign of the divisor's absolute value: always in [0, |m|).
int positiveMod(int v, int m);
// a + b clamped to the int range: every count that grows (money, bombs, items, prices) stops at
// the top instead of wrapping.
int32_t saturatingAdd(int32_t a, int64_t b);

}  // namespace bc
