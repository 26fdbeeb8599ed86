/*
 * Scales each step by the frame time, so a speed of 2 covers 0.5 units in a quarter-second frame.
 */
#include "characters/cameras/cam_move.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

BC_COMPONENT(cam_move) {
    t.field("speed", &cam_move::speed);
}

void cam_move::onFrame() {
    transform().translate({0, -speed * bc::Time::deltaTime(), 0}, true);
}
