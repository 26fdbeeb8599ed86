#pragma once
#include <array>

#include "platform/core/Vec2.hpp"

namespace bc {

// An orthographic 2D view: size is half the view height in world units, rotation turns the view
// about z (degrees, counter-clockwise). Screen and viewport coordinates have their origin bottom-left.
struct CameraView {
    Vec2 position;
    float size = 8.4375f;  // 270 px / 2 / 16 px per unit
    float aspect = 16.f / 9.f;
    float rotationDeg = 0;

    Vec2 right() const;
    Vec2 up() const;
    float halfWidth() const { return size * aspect; }
    // position +- right * (aspect * size) +- up * size: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> corners() const;
    // Axis-aligned world bounds of the (possibly tilted) view.
    void bounds(Vec2& min, Vec2& max) const;

    Vec2 viewportToWorld(Vec2 viewport01) const;
    Vec2 worldToViewport(Vec2 world) const;
    // Pixel position inside a picture of the given size (origin bottom-left) to world, z = 0.
    Vec2 screenToWorld(Vec2 screenPx, Vec2 screenSize) const;

    // World -> clip space as a 2x3 matrix (column major: m[0],m[1] first column, m[4],m[5] offset).
    std::array<float, 6> clipMatrix() const;

    // The same view moved by less than a pixel so that the world origin falls on a pixel corner of a
    // target of the given height: tiles then land on whole pixels and do not shimmer as the camera moves.
    CameraView snappedToPixels(int targetHeight) const;
    // Moves a world point onto the nearest pixel corner of the target (for sprite pivots).
    Vec2 snapPoint(Vec2 world, int targetWidth, int targetHeight) const;
};

}  // namespace bc
