#pragma once
#include "platform/core/World.hpp"

namespace bc {

// Runs a step whose failure the game drops on purpose (a room or a camera without a player waits for
// the next frame): the rest of the frame goes on, nothing is logged, and the world counts the drop so
// that tests can still see it happen.
template <class Step>
void dropSilently(Step&& step) {
    try {
        step();
    } catch (...) {
        if (World* w = World::current()) w->countSilentDrop();
    }
}

}  // namespace bc
