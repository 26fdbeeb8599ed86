#pragma once
// Walks a hero towards an x the way a player does: holds "a" or "d" until within reach, then lets go.
#include "platform/input/Input.hpp"

namespace steer {

struct KeySteer {
    const char* held = nullptr;

    void towards(bc::Input& in, float x, float goal, float reach = 0.3f) {
        const char* want = x < goal - reach ? "d" : x > goal + reach ? "a" : nullptr;
        if (want == held) return;
        if (held) in.push(bc::InputEvent::keyUp(held));
        if (want) in.push(bc::InputEvent::keyDown(want));
        held = want;
    }
};

}  // namespace steer
