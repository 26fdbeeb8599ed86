#pragma once

#include <string>
#include <vector>

namespace bc {
template <class R>
class RecordBuilder;
}

// One sprite-frame clip: atlas sprite names in playing order and the time each stays on screen.
struct AnimationSP {
    std::vector<std::string> SP;
    float spacetime = 0.1f;
    bool loop = false;
    // Stored with the clip; playback does not read it.
    bool endForNextPaly = false;

    static void describe(bc::RecordBuilder<AnimationSP>& b);
};
