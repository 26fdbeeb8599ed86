/*
 * Keeps one global generator state that every draw advances through nextU32(), so the number and
 * order of draws decide what later callers get.
 */
#include "platform/core/Random.hpp"

namespace bc {
namespace {
uint32_t g_s[4];
uint64_t g_seed = 0;

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
// Seeds during static initialisation, so a run that never calls seed() starts from 0.
struct Init {
    Init() { Random::seed(0); }
} g_init;
}  // namespace

void Random::seed(uint64_t s) {
    g_seed = s;
    uint64_t x = s;
    // The mix is one-to-one and its two inputs differ, so the outputs cannot both be zero; an
    // all-zero state would yield zeros forever.
    uint64_t a = splitmix(x), b = splitmix(x);
    g_s[0] = uint32_t(a);
    g_s[1] = uint32_t(a >> 32);
    g_s[2] = uint32_t(b);
    g_s[3] = uint32_t(b >> 32);
}

uint64_t Random::currentSeed() {
    return g_seed;
}

uint64_t Random::stateDigest() {
    return (uint64_t(g_s[0]) << 32 | g_s[1]) ^ (uint64_t(g_s[2]) << 32 | g_s[3]) * 0x9e3779b97f4a7c15ull;
}

uint32_t Random::nextU32() {
    uint32_t result = rotl(g_s[1] * 5, 7) * 9;
    uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = rotl(g_s[3], 11);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened because max - min can exceed int. For range(3, 7) span is 4, and a draw of
    // 0x80000000 gives 2, so 5.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    uint64_t m = uint64_t(nextU32()) * span;  // Lemire's multiply-shift, bias is negligible here
    return int(int64_t(min) + int64_t(m >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return float(nextU32() >> 8) / 16777215.f;
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace bc
