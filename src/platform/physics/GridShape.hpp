#pragma once
#include <cmath>

#include "platform/core/Vec2.hpp"
#include "platform/physics/Bounds2D.hpp"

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
    enum class RayStart { Inside, Hit, Miss };
    // overlapPoint of the origin, then (when outside) raycast, in one call: the world asks both of
    // every grid near a ray.
    virtual RayStart raycastFrom(Vec2 origin, Vec2 direction, float length, float& distance,
                                 Vec2& normal) const {
        if (overlapPoint(origin)) return RayStart::Inside;
        return raycast(origin, direction, length, distance, normal) ? RayStart::Hit : RayStart::Miss;
    }
    virtual bool overlapCircle(Vec2 center, float radius) const = 0;
    // The collider's layer, trigger or enabled flag changed: refilter or remove the fixtures.
    virtual void colliderChanged(const Collider& collider) = 0;
    // Brings the Box2D shapes up to date with the cells; the world calls it before every step and
    // every query that reads Box2D's shapes. The grid's own queries never need it.
    virtual void syncShapes() {}
    // From now on Box2D holds every cell, buried ones too (which it is spared otherwise): for
    // questions put to Box2D's own tree that must see what the grid sees.
    virtual void keepEveryCell() {}

    // Every cell that may hold a shape lies in this box (empty: min above max, when there are
    // none); the world skips the grid for queries outside it without asking.
    const Bounds2D& cellBounds() const { return m_cellBounds; }

  protected:
    Bounds2D m_cellBounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
};

}  // namespace bc
