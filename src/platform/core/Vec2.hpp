/*
 * Provides a two-float value type with arithmetic, length and dot product. Operators work
 * component by component, and all but the compound assignments return new values.
 */
#pragma once
#include <cmath>

namespace bc {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, without tolerance, so values that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared distance, for instance 25 for a range of 5.
    constexpr float sqrLength() const { return x * x + y * y; }
    // A near-zero vector normalises to (0, 0), as game code relies on for coinciding points.
    Vec2 normalized() const {
        float l = length();
        // (3, 4) has length 5 and gives (0.6, 0.8); the threshold also prevents division by zero.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace bc
