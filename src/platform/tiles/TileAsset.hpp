#pragma once
#include <array>
#include <string>

#include "platform/core/Vec2.hpp"

namespace bc {

enum class TileShape : unsigned char { None = 0, Full = 1, Slope = 2 };

// A kind of tile: what it looks like and what it collides as. Tiles are told apart by asset identity.
struct TileAsset {
    std::string name;
    std::string sprite;
    TileShape shape = TileShape::Full;
    // A slope's surface is the line through these heights at the cell's left and right edges, in cell
    // units from its bottom; the cell below the line is solid. Heights outside 0..1 let one slope run
    // across several cells (a 50 degree slope rises 1.19 per cell).
    float leftHeight = 0;
    float rightHeight = 1;
};

// The solid part of a slope cell in cell-local coordinates (counter-clockwise, at most 5 corners).
struct TilePolygon {
    std::array<Vec2, 5> points;
    int count = 0;
};

// Clips the unit cell below the asset's surface line. A slope that leaves no area gives count 0;
// one that covers the whole cell gives the four corners.
TilePolygon slopePolygon(float leftHeight, float rightHeight);

// Surface heights for a slope of `degrees` (positive rises to the right) whose line passes through
// height `start` at the cell's left edge; the next cell to the right starts where this one ends.
TileAsset makeSlopeTile(std::string name, std::string sprite, float degrees, float start);

}  // namespace bc
