#pragma once

#include <string>

#include "platform/audio/AudioClip.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One row of the audio manager's clip tables.
struct mAudioClip {
    bc::ClipPtr audio;
    std::string name;
    // The clip's own volume factor; 0 means that none is set yet (the first player sets it).
    float v = 0.0f;

    static void describe(bc::RecordBuilder<mAudioClip>& b);
};
