#pragma once
#include "platform/core/Vec2.hpp"

namespace bc {

class Collider;

// A collider made of many cells (a tile grid) that answers queries itself, faster than Box2D's tree
// but with the same answers. It owns its Box2D fixtures; the world asks it only through this.
class GridShape {
  public:
    virtual ~GridShape() = default;
    // Nearest entry along a unit direction within `length`; the origin is known to be outside.
    virtual bool raycast(Vec2 origin, Vec2 direction, float length, float& distance, Vec2& normal) const = 0;
    // Boundaries count as inside, as for Box2D's shapes.
    virtual bool overlapPoint(Vec2 p) const = 0;
    virtual bool overlapCircle(Vec2 center, float radius) const = 0;
    // The collider's layer, trigger or enabled flag changed: refilter or remove the fixtures.
    virtual void colliderChanged(const Collider& collider) = 0;
    // Brings the Box2D shapes up to date with the cells; the world calls it before every step and
    // every query that reads Box2D's shapes. The grid's own queries never need it.
    virtual void syncShapes() {}
};

}  // namespace bc
