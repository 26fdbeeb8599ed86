/*
 * Fixes a world rectangle centred on the object at its first frame and tests points against it.
 */
#include "characters/LVLborder.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Transform.hpp"

BC_COMPONENT(LVLborder) {
    t.field("size", &LVLborder::size);
}

void LVLborder::onFirstFrame() {
    const bc::Vec3 p = transform().position();
    X_MIN = p.x - size.x / 2;
    X_MAX = p.x + size.x / 2;
    Y_MIN = p.y - size.y / 2;
    Y_MAX = p.y + size.y / 2;
}

bool LVLborder::checkObjInBorder(bc::Vec3 pos) const {
    // Strict tests: a point exactly on an edge is outside.
    return X_MIN < pos.x && pos.x < X_MAX && Y_MIN < pos.y && pos.y < Y_MAX;
}
