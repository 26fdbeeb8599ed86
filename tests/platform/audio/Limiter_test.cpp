#include "platform/audio/Limiter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/Pcm16.hpp"
#include "platform/audio/SoundBank.hpp"

namespace bc {
namespace {

constexpr int kRate = 48000;

// A stereo sine of `amplitude` at `hz`, `seconds` long.
std::vector<float> sine(float amplitude, float hz, float seconds) {
    std::vector<float> s(2 * size_t(seconds * kRate));
    for (size_t i = 0; i < s.size() / 2; ++i)
        s[2 * i] = s[2 * i + 1] = amplitude * float(std::sin(2 * 3.14159265358979 * hz * double(i) / kRate));
    return s;
}

float peakOf(const std::vector<float>& s, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// The longest run of equal 16-bit samples above half scale in the left channel: a flat top.
int flatRun(const std::vector<float>& s) {
    int best = 0, run = 0;
    int16_t last = 0;
    for (size_t i = 0; i < s.size(); i += 2) {
        const int16_t v = toPcm16(s[i]);
        run = v == last && std::abs(int(v)) >= 16384 ? run + 1 : 1;
        last = v;
        if (run > 1) best = std::max(best, run);
    }
    return best;
}

TEST(LimiterTest, BelowTheKneeTheMixPassesBitForBit) {
    for (float level : {0.0f, 0.25f, -0.5f, 0.79f, -Limiter::kKnee}) {
        SCOPED_TRACE(level);
        std::vector<float> s = sine(level, 440, 0.1f), in = s;
        Limiter limiter(kRate);
        limiter.process(s.data(), int(s.size() / 2));
        EXPECT_EQ(s, in);
        EXPECT_EQ(limiter.gain(), 1.0f);
    }
}

// From a little over full scale to ten times it: always under the ceiling, never a flat top.
TEST(LimiterTest, ALoudSumStaysUnderTheCeilingWithoutFlatTops) {
    for (float level : {1.2f, 3.0f, 10.0f}) {
        SCOPED_TRACE(level);
        std::vector<float> s = sine(level, 90, 0.5f);
        Limiter limiter(kRate);
        limiter.process(s.data(), int(s.size() / 2));
        EXPECT_LT(peakOf(s), Limiter::kCeiling);
        EXPECT_LE(flatRun(s), 2);
        EXPECT_GT(peakOf(s, s.size() / 2), Limiter::kKnee * 0.9f) << "still loud once settled";
    }
}

TEST(LimiterTest, TheGainComesBackAfterALoudMoment) {
    Limiter limiter(kRate);
    std::vector<float> loud = sine(4.0f, 90, 0.3f);
    limiter.process(loud.data(), int(loud.size() / 2));
    EXPECT_LT(limiter.gain(), 0.3f);
    std::vector<float> quiet = sine(0.2f, 440, 1.0f);
    limiter.process(quiet.data(), int(quiet.size() / 2));
    EXPECT_EQ(limiter.gain(), 1.0f) << "a second later the bus is at full gain again";
}

TEST(LimiterTest, BrokenSamplesBecomeSilence) {
    std::vector<float> s = {std::numeric_limits<float>::quiet_NaN(), 0.5f, std::numeric_limits<float>::infinity(),
                            -0.25f};
    Limiter limiter(kRate);
    limiter.process(s.data(), 2);
    EXPECT_EQ(s, (std::vector<float>{0.0f, 0.5f, 0.0f, -0.25f}));
}

// The game's loudest moment, ten blasts on one sample over both run music layers, against one
// blast over the same music: the volley never reaches full scale and has no flat top, and the
// lone blast still peaks within 3 dB of full scale, where it sat before the limiter.
TEST(LimiterTest, TenBlastsOverTheMusicNeverClipAndALoneBlastKeepsItsPunch) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    auto volley = [&](int blasts) {
        Mixer mixer(kRate);
        for (auto [name, volume] : {std::pair{"GameBGM_F", 0.3f}, std::pair{"GameBGM_B", 0.8f}}) {
            SourceId s = mixer.createSource();
            mixer.setClip(s, bank.clip(name));
            mixer.setLoop(s, true);
            mixer.setVolume(s, volume);
            mixer.play(s);
        }
        std::vector<float> out(2 * kRate);
        mixer.mix(out.data(), kRate / 2);
        for (int i = 0; i < blasts; ++i) {
            SourceId s = mixer.createSource();
            mixer.setClip(s, bank.clip("BombSound" + std::to_string(i % 5 + 1)));
            mixer.play(s);
        }
        mixer.mix(out.data() + kRate, kRate / 2);
        return out;
    };
    const std::vector<float> ten = volley(10), one = volley(1);
    EXPECT_LT(peakOf(ten), Limiter::kCeiling);
    EXPECT_LE(flatRun(ten), 2);
    EXPECT_GT(20 * std::log10(peakOf(one)), -3.0);
}

}  // namespace
}  // namespace bc
