/*
 * Fixes a rectangle around the object's first-frame position; until then all four limits are 0 and
 * every point tests as outside.
 */
#include "characters/spawning/LVLborder.hpp"

#include "characters/spawning/CentredBounds.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Transform.hpp"

BC_COMPONENT(LVLborder) {
    t.field("size", &LVLborder::size);
}

void LVLborder::onFirstFrame() {
    centredBounds(transform().position(), size, X_MIN, X_MAX, Y_MIN, Y_MAX);
}

bool LVLborder::checkObjInBorder(bc::Vec3 pos) const {
    return X_MIN < pos.x && pos.x < X_MAX && Y_MIN < pos.y && pos.y < Y_MAX;
}
