#pragma once
#include <string>
#include <vector>

#include "platform/core/Vec3.hpp"

namespace bc {

struct Vec3Key {
    float time = 0;
    Vec3 value;
};
struct FloatKey {
    float time = 0;
    float value = 0;
};

// What a state shows: sprite frames at a frame rate, and linear curves for the object's local
// position and scale and its graphic's alpha. Empty channels are left alone.
struct AnimationClip {
    std::vector<std::string> frames;
    float frameRate = 12;
    bool loop = true;
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> scale;
    std::vector<FloatKey> alpha;
    float length = 0;  // seconds; at least the frames' and the curves' length (see finish())

    // Sets length from the content (keeping a longer authored length).
    void finish();
    // Clip time for a state time: wrapped when looping, held at the end otherwise.
    float clipTime(float stateTime) const;
    int frameAt(float clipTime) const;  // -1 without frames
    static Vec3 sample(const std::vector<Vec3Key>& keys, float t);
    static float sample(const std::vector<FloatKey>& keys, float t);
};

}  // namespace bc
