#pragma once

#include "platform/core/Vec2.hpp"

// What the last move of a Controller2D ran into.
struct CollisionInfo {
    bool above = false, below = false;
    bool left = false, right = false;
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0, slopeAngleOld = 0;
    bc::Vec2 moveAmountOld;
    int faceDir = 0;
    bool fallingThroughPlatform = false;

    // Start of every move; faceDir, moveAmountOld and fallingThroughPlatform carry over.
    void Reset() {
        above = below = false;
        left = right = false;
        climbingSlope = descendingSlope = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};
