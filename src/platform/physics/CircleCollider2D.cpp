/*
 * Registers the circle component's serialised fields and turns its radius and offset into an
 * unscaled circle definition, which Collider2D builds and rescales.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include "platform/core/FieldCodec.hpp"

using bc::CircleCollider2D;

BC_COMPONENT(CircleCollider2D) {
    t.field("isTrigger", &CircleCollider2D::isTrigger)
        .field("offset", &CircleCollider2D::offset)
        .field("radius", &CircleCollider2D::radius);
}

namespace bc {

ColliderDef CircleCollider2D::shapeDef() const {
    ColliderDef d;
    d.shape = ColliderShape::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}

}  // namespace bc
