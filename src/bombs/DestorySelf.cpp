/*
 * Schedules the object's removal once, on the first frame, with Time as the delay.
 */
#include "bombs/DestorySelf.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(DestorySelf) {
    t.field("Time", &DestorySelf::Time);
}

void DestorySelf::onFirstFrame() {
    world().destroy(&gameObject(), Time);
}
