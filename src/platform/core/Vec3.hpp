/*
 * Provides the three-float counterpart of Vec2, adding component-wise scaling and a cross product.
 * The two types convert into each other, with z filled as 0 or dropped.
 */
#pragma once
#include <cmath>

#include "platform/core/Vec2.hpp"

namespace bc {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, since widening loses nothing; the conversion back is explicit because it discards
    // z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        // Lengths up to 1e-5 give the zero vector, which avoids dividing by zero.
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    // Multiplies axis by axis: (2, 3, 4) and (1, 2, 0.5) give (2, 6, 2).
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        // Argument order sets the sign: x cross y is (0, 0, 1), y cross x is (0, 0, -1).
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace bc
