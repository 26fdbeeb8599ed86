#pragma once
#include <cstdint>

namespace bc {

// The engine's one generator (xoshiro128**): the same seed gives the same run on every platform.
class Random {
  public:
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // [min, max): an empty range gives min.
    static int range(int min, int max);
    // [min, max] inclusive; with min > max a value between the two.
    static float range(float min, float max);
    // A value in [0, 1] inclusive.
    static float value();
    static uint32_t nextU32();
    // A digest of the generator's position, without drawing.
    static uint64_t stateDigest();
};

}  // namespace bc
