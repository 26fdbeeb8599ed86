#pragma once
#include "platform/core/Vec3.hpp"

namespace bc {

// Unit quaternion. Euler angles are in degrees and follow the order the game's data assumes:
// a rotation turns about Z first, then X, then Y (each about the fixed world axes).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    static Quat angleAxis(float deg, Vec3 axis);
    // Turns +Z onto forward, keeping up as close to the given up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    // The smallest angle in degrees between two rotations.
    static float angle(Quat a, Quat b);

    // Euler angles in [0, 360).
    Vec3 eulerAngles() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    bool operator==(const Quat&) const = default;
};

}  // namespace bc
