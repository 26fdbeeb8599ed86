/*
 * Registers the box component's serialised fields and turns its size and offset into an unscaled
 * box definition, which Collider2D builds and rescales.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include "platform/core/FieldCodec.hpp"

using bc::BoxCollider2D;

BC_COMPONENT(BoxCollider2D) {
    t.field("isTrigger", &BoxCollider2D::isTrigger)
        .field("offset", &BoxCollider2D::offset)
        .field("size", &BoxCollider2D::size);
}

namespace bc {

ColliderDef BoxCollider2D::shapeDef() const {
    ColliderDef d;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.offset = offset;
    return d;
}

}  // namespace bc
