/*
 * Works out a clip's length and reads its frames and keys at a given time.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

void AnimationClip::finish() {
    // Length only grows: 6 frames at 12 per second raise it to 0.5, but a longer value set earlier
    // stays.
    if (!frames.empty() && frameRate > 0) length = std::max(length, float(frames.size()) / frameRate);
    if (!position.empty()) length = std::max(length, position.back().time);
    if (!scale.empty()) length = std::max(length, scale.back().time);
    if (!alpha.empty()) length = std::max(length, alpha.back().time);
}

float AnimationClip::clipTime(float t) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(t, length);
    // With length 1, time 2.5 wraps to 0.5 and exactly 1 wraps to 0.
    return std::fmod(std::max(t, 0.f), length);
}

int AnimationClip::frameAt(float t) const {
    if (frames.empty()) return -1;
    // The small addition keeps a product such as 2.99999 from rounding down to frame 2.
    int i = int(std::floor(t * frameRate + 1e-4f));
    return std::clamp(i, 0, int(frames.size()) - 1);
}

namespace {
template <class K, class V>
V sampleKeys(const std::vector<K>& keys, float t) {
    // Needs at least one key, which both callers check, and keys in rising time order.
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float span = b.time - a.time;
            float f = span > 0 ? (t - a.time) / span : 1.f;
            // Keys 0 at time 1 and 10 at time 3 give 5 at time 2.
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}
}  // namespace

Vec3 AnimationClip::sample(const std::vector<Vec3Key>& keys, float t) {
    return keys.empty() ? Vec3{} : sampleKeys<Vec3Key, Vec3>(keys, t);
}

float AnimationClip::sample(const std::vector<FloatKey>& keys, float t) {
    return keys.empty() ? 0.f : sampleKeys<FloatKey, float>(keys, t);
}

}  // namespace bc
