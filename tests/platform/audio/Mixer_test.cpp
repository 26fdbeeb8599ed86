#include "platform/audio/Mixer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "platform/audio/NullAudioDevice.hpp"

namespace bc {
namespace {

// Clips hold 16-bit samples: a level comes back within one step of what was put in.
constexpr float kLsb = 1.0f / 32768.0f;

// The value count is frames times channels, since create takes interleaved samples.
ClipPtr constantClip(const std::string& name, float value, int frames, int rate = 48000, int channels = 1) {
    return AudioClip::create(name, rate, channels,
                             std::vector<float>(static_cast<size_t>(frames * channels), value));
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.open(mixer);
        // Opening the device connects the samples; the observer is what lets it record play and
        // stop events as well.
        mixer.setObserver(&device);
    }
    Mixer mixer;
    NullAudioDevice device;
};

TEST_F(MixerTest, VolumeScalesTheClipAndIsClampedToTheUnitRange) {
    struct Case {
        float volume;
        float expected;
    };
    // Out-of-range volumes go to the nearest end, and NaN, which no comparison would clamp, counts
    // as silence.
    const Case cases[] = {{1.0f, 0.5f}, {0.5f, 0.25f}, {0.0f, 0.0f},
                          {2.0f, 0.5f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        SourceId s = mixer.createSource();
        mixer.setClip(s, constantClip("half", 0.5f, 4800));
        mixer.setVolume(s, c.volume);
        mixer.play(s);
        std::vector<float> out = device.pull(100);
        ASSERT_EQ(out.size(), 200u);
        EXPECT_FLOAT_EQ(out[0], c.expected) << "volume " << c.volume;
        // Index 199 is the right channel of the last frame. Checking both ends shows that a volume
        // set before play applies from the first sample, with no glide.
        EXPECT_FLOAT_EQ(out[199], c.expected) << "volume " << c.volume;
        mixer.destroySource(s);
    }
}

TEST_F(MixerTest, AVolumeChangeWhilePlayingGlidesAndThenHolds) {
    SourceId s = mixer.createSource();
    mixer.setClip(s, constantClip("half", 0.5f, 48000));
    mixer.play(s);
    device.pull(10);
    mixer.setVolume(s, 0.2f);
    std::vector<float> out = device.pull(1000);
    EXPECT_GT(out[0], 0.45f);            // no jump: starts near the old level
    EXPECT_NEAR(out[1998], 0.1f, kLsb);  // and settles on the new one within a few ms
    EXPECT_FLOAT_EQ(mixer.volume(s), 0.2f);
}

// Pulls exactly the clip's ten frames and then more: the mixer notices the end of a one-shot only
// when asked for a frame beyond it.
TEST_F(MixerTest, OneShotEndsAfterItsLengthAndLoopWrapsAround) {
    SourceId once = mixer.createSource();
    SourceId looped = mixer.createSource();
    // A ramp 0..9 makes the read position visible in the output.
    std::vector<float> ramp;
    for (int i = 0; i < 10; ++i) ramp.push_back(i * 0.01f);
    mixer.setClip(once, AudioClip::create("ramp", 48000, 1, ramp));
    mixer.setClip(looped, AudioClip::create("ramp", 48000, 1, ramp));
    mixer.setLoop(looped, true);
    mixer.play(once);
    std::vector<float> out = device.pull(10);
    EXPECT_TRUE(mixer.isAudible(once));  // all ten frames mixed, the end not yet seen
    out = device.pull(5);
    EXPECT_FALSE(mixer.isAudible(once));
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // The game is told by its own clock: playing until ten frames' time has passed on it.
    EXPECT_TRUE(mixer.isPlaying(once));
    // Stops at 9.5 frames and then at 10.5, either side of the end, so that rounding at exactly
    // ten frames cannot decide the result.
    mixer.advanceClock(9.5 / 48000);
    EXPECT_TRUE(mixer.isPlaying(once));
    mixer.advanceClock(1.0 / 48000);
    EXPECT_FALSE(mixer.isPlaying(once));

    mixer.play(looped);
    out = device.pull(25);
    mixer.advanceClock(25.0 / 48000);
    EXPECT_TRUE(mixer.isAudible(looped));
    EXPECT_TRUE(mixer.isPlaying(looped));
    // 25 frames take the ten-frame ramp round two and a half times, so frame 23 has to carry ramp
    // value 3.
    for (int i = 0; i < 25; ++i) EXPECT_NEAR(out[2 * i], (i % 10) * 0.01f, kLsb) << "frame " << i;
}

// No samples are pulled here; the answers come from the clock alone.
TEST_F(MixerTest, ALoopChangeOnTheWayAppliesToWhatTheGameIsTold) {
    SourceId s = mixer.createSource();
    mixer.setClip(s, constantClip("tenth", 0.1f, 4800));  // 0.1 s
    mixer.setLoop(s, true);
    mixer.play(s);
    mixer.advanceClock(0.25);
    EXPECT_TRUE(mixer.isPlaying(s));
    // At 0.25 s the source is in its third pass, from 0.2 to 0.3 s. The checks that follow are at
    // 0.29 s, still playing, and 0.31 s, over.
    mixer.setLoop(s, false);  // ends with the pass it is in, at 0.3 s
    mixer.advanceClock(0.04);
    EXPECT_TRUE(mixer.isPlaying(s));
    mixer.advanceClock(0.02);
    EXPECT_FALSE(mixer.isPlaying(s));
    mixer.setLoop(s, true);  // once ended, looping does not bring it back
    EXPECT_FALSE(mixer.isPlaying(s));
    mixer.play(s);
    mixer.advanceClock(10.0);
    EXPECT_TRUE(mixer.isPlaying(s));
    mixer.stop(s);
    EXPECT_FALSE(mixer.isPlaying(s));
}

TEST_F(MixerTest, ARestartedClockStartsFromZeroAndSoundsUnderWayKeepTheirTime) {
    // A new game in the same process: its sounds must be timed from 0, as in a fresh process,
    // since the frames' sums round differently far from 0.
    SourceId early = mixer.createSource();
    mixer.setClip(early, constantClip("tenth", 0.1f, 4800));  // 0.1 s
    for (int frame = 0; frame < 21780; ++frame) mixer.advanceClock(1.0 / 60.0);
    mixer.play(early);
    mixer.advanceClock(0.05);
    mixer.restartClock();
    EXPECT_EQ(mixer.clock(), 0.0);
    EXPECT_TRUE(mixer.isPlaying(early));
    mixer.advanceClock(0.04);
    EXPECT_TRUE(mixer.isPlaying(early));
    mixer.advanceClock(0.02);
    EXPECT_FALSE(mixer.isPlaying(early));  // 0.11 s after it started, restart or not
}

// Whatever the device does with the samples (nothing, all of them at once, a frame's worth per
// frame) and whenever a clip's render ends, the game gets the same answers frame by frame.
TEST(MixerGameClockTest, IsPlayingFollowsTheFramesNotTheDevice) {
    enum class Pace { Nothing, AllAtOnce, PerFrame };
    enum class Render { Before, During };
    // Plays the same three sources under one combination of device pace and render timing and
    // returns what isPlaying said on each frame. Everything is built afresh, so the runs share no
    // state.
    auto run = [](Pace pace, Render when) {
        Mixer mixer;
        NullAudioDevice device;
        device.open(mixer);
        mixer.setWaitsForClips(false);  // as on a sound card, which cannot wait
        // 4500 frames: 0.09375 s, so it ends between the fifth and sixth frame.
        SourceId ready = mixer.createSource();
        mixer.setClip(ready, constantClip("ready", 0.1f, 4500));
        std::promise<ClipPtr> render;
        SourceId later = mixer.createSource();
        mixer.setClip(later, AudioClip::later("later", render.get_future().share()));
        SourceId looped = mixer.createSource();
        mixer.setClip(looped, constantClip("looped", 0.1f, 480));
        mixer.setLoop(looped, true);
        std::thread renderer;
        if (when == Render::Before) render.set_value(constantClip("later", 0.1f, 4500));
        for (SourceId s : {ready, later, looped}) mixer.play(s);
        if (when == Render::During) {
            // The frame loop does not sleep, so it may well get to the deciding frame before these
            // 30 ms are over. The answers must still be those for a clip that was there from the
            // start.
            renderer = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                render.set_value(constantClip("later", 0.1f, 4500));
            });
        }
        std::vector<std::array<bool, 3>> answers;
        for (int frame = 0; frame < 10; ++frame) {
            // A whole second at once: the device is through with the short clips before the first
            // question is asked.
            if (pace == Pace::AllAtOnce && frame == 0) device.pull(48000);
            // 48000 / 60 = 800 samples per channel for one game frame.
            if (pace == Pace::PerFrame) device.pull(800);
            answers.push_back({mixer.isPlaying(ready), mixer.isPlaying(later), mixer.isPlaying(looped)});
            mixer.advanceClock(1.0 / 60.0);
        }
        // The thread uses locals of this call by reference, and a std::thread destroyed while
        // joinable ends the program, so it is joined before returning.
        if (renderer.joinable()) renderer.join();
        return answers;
    };
    std::vector<std::array<bool, 3>> expected;
    // Frame n asks at n/60 s. 0.09375 s is 5.625 frames, so frame 5 still says yes and frame 6 no;
    // the looping source never ends.
    for (int frame = 0; frame < 10; ++frame) expected.push_back({frame < 6, frame < 6, true});
    for (Pace pace : {Pace::Nothing, Pace::AllAtOnce, Pace::PerFrame}) {
        for (Render when : {Render::Before, Render::During}) {
            EXPECT_EQ(run(pace, when), expected) << "pace " << int(pace) << ", render " << int(when);
        }
    }
}

// stop() is not a pause: had the position been kept at frame 50, the first sample after the new
// play would be 0.05 and not 0.
TEST_F(MixerTest, StopSilencesAtOnceAndPlayRestartsFromTheBeginning) {
    SourceId s = mixer.createSource();
    std::vector<float> ramp;
    for (int i = 0; i < 100; ++i) ramp.push_back(i * 0.001f);
    mixer.setClip(s, AudioClip::create("ramp", 48000, 1, ramp));
    mixer.play(s);
    device.pull(50);
    mixer.stop(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    std::vector<float> out = device.pull(10);
    for (float v : out) EXPECT_EQ(v, 0.0f);
    mixer.play(s);
    out = device.pull(2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_NEAR(out[2], 0.001f, kLsb);
    // Playing again while playing restarts too.
    device.pull(40);
    // The source is 42 frames in and still sounding, so a play that merely carried on would give
    // about 0.042.
    mixer.play(s);
    out = device.pull(1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

// The game clock has not moved, so it is the change of clip and not its length that ends the
// playback.
TEST_F(MixerTest, SettingAClipStopsTheSourceAndTheCurrentClipIsKept) {
    SourceId s = mixer.createSource();
    ClipPtr a = constantClip("a", 0.1f, 480);
    ClipPtr b = constantClip("b", 0.1f, 480);
    mixer.setClip(s, a);
    mixer.play(s);
    mixer.setClip(s, b);
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(mixer.clip(s), b);
}

TEST_F(MixerTest, NothingPlaysWithoutAClipOrWithAnEmptyOne) {
    SourceId s = mixer.createSource();
    mixer.play(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    mixer.setClip(s, AudioClip::create("empty", 48000, 1, {}));
    mixer.play(s);
    EXPECT_FALSE(mixer.isPlaying(s));
    // Both attempts are recorded, although neither starts a sound: the record shows what was asked
    // of the mixer.
    EXPECT_EQ(device.played(), (std::vector<std::string>{"", "empty"}));
}

// Below the limiter's knee the sum is exact; above it the master bus bends it under full scale.
TEST_F(MixerTest, SumsSourcesAndLimitsTheMixBelowFullScale) {
    SourceId a = mixer.createSource();
    SourceId b = mixer.createSource();
    SourceId c = mixer.createSource();
    mixer.setClip(a, constantClip("a", 0.3f, 480));
    mixer.setClip(b, constantClip("b", 0.3f, 480));
    mixer.play(a);
    mixer.play(b);
    EXPECT_NEAR(device.pull(1)[0], 0.6f, 2 * kLsb);
    mixer.setClip(c, constantClip("c", 0.9f, 480));
    mixer.play(c);
    std::vector<float> out = device.pull(1);
    EXPECT_GT(out[0], Limiter::kKnee);
    EXPECT_LT(out[0], Limiter::kCeiling);
    EXPECT_EQ(out[0], out[1]);
}

TEST_F(MixerTest, StereoClipKeepsItsChannelsAndMonoFeedsBoth) {
    SourceId st = mixer.createSource();
    mixer.setClip(st, AudioClip::create("st", 48000, 2, {0.2f, -0.4f, 0.2f, -0.4f}));
    mixer.play(st);
    std::vector<float> out = device.pull(1);
    EXPECT_NEAR(out[0], 0.2f, kLsb);
    EXPECT_NEAR(out[1], -0.4f, kLsb);
    // One frame of the stereo clip is left, and it would be mixed into the mono reading below.
    mixer.stop(st);
    SourceId mono = mixer.createSource();
    mixer.setClip(mono, constantClip("m", 0.25f, 10));
    mixer.play(mono);
    out = device.pull(1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
}

TEST_F(MixerTest, AClipAt44100LastsTheSameTimeOnA48000Device) {
    // One second of clip at 44.1 kHz must take one second of device frames.
    SourceId s = mixer.createSource();
    mixer.setClip(s, constantClip("slow", 0.5f, 44100, 44100));
    mixer.play(s);
    // 44100 frames at 44100 a second last as long as 48000 device frames. The pulls end at 47990
    // and 48010, ten frames either side, to leave room for rounding in the resampling.
    device.pull(47990);
    EXPECT_TRUE(mixer.isAudible(s));
    device.pull(20);
    EXPECT_FALSE(mixer.isAudible(s));
    // And one second on the game's clock.
    mixer.advanceClock(0.9998);
    EXPECT_TRUE(mixer.isPlaying(s));
    mixer.advanceClock(0.0004);
    EXPECT_FALSE(mixer.isPlaying(s));
}

TEST_F(MixerTest, RecordsPlaysAndStopsWithClipVolumeAndLoop) {
    SourceId s = mixer.createSource();
    mixer.setClip(s, constantClip("Button", 0.1f, 480));
    mixer.setVolume(s, 0.3f);
    mixer.setLoop(s, true);
    mixer.play(s);
    mixer.stop(s);
    // Setting clip, volume and loop adds no events; the play event carries the values in force
    // when play was called.
    ASSERT_EQ(device.events().size(), 2u);
    const auto& play = device.events()[0];
    EXPECT_EQ(play.kind, NullAudioDevice::Event::Kind::Play);
    EXPECT_EQ(play.source, s);
    EXPECT_EQ(play.clipName, "Button");
    EXPECT_FLOAT_EQ(play.volume, 0.3f);
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(device.stopped(), std::vector<std::string>{"Button"});
}

// Destroying counts as stopping, so a record of plays and stops stays in balance. The id may still
// be used afterwards, and calls with it do nothing or give an empty answer.
TEST_F(MixerTest, DestroyingAPlayingSourceRecordsAStopAndForgetsIt) {
    SourceId s = mixer.createSource();
    mixer.setClip(s, constantClip("x", 0.1f, 480));
    mixer.play(s);
    mixer.destroySource(s);
    EXPECT_FALSE(mixer.hasSource(s));
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(device.stopped(), std::vector<std::string>{"x"});
    // Calls on a gone source are harmless.
    mixer.play(s);
    mixer.setVolume(s, 1.0f);
    EXPECT_EQ(mixer.clip(s), nullptr);
}

// Unsupported formats give a clip without frames, not a null pointer, so callers can use the
// result without a check.
TEST(AudioClipTest, RefusesUnsupportedFormatsAndCleansNonFiniteSamples) {
    EXPECT_EQ(AudioClip::create("bad", 22050, 1, {0.5f})->frames(), 0u);
    EXPECT_EQ(AudioClip::create("bad", 48000, 3, {0.5f, 0.5f, 0.5f})->frames(), 0u);
    // Three samples in two channels make one whole frame and a half. The NaN is the right channel
    // of the frame that is kept and comes out as 0.
    ClipPtr c = AudioClip::create("odd", 44100, 2, {0.1f, NAN, INFINITY});
    ASSERT_EQ(c->frames(), 1u);  // the half frame is dropped
    EXPECT_EQ(c->pcm()[1], 0);
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {

TEST(NullAudioDeviceTest, AdvanceLetsSoundsEndAtTheirLengthWhateverTheSteps) {
    // 1/7 s is not a whole number of frames: the fractions must carry over, or the clip would run long.
    Mixer mixer;
    NullAudioDevice device;
    device.open(mixer);
    SourceId s = mixer.createSource();
    mixer.setClip(s, AudioClip::create("second", 48000, 1, std::vector<float>(48000, 0.1f)));
    mixer.play(s);
    // Each step is 48000 / 7 = 6857.14 frames, so six of them reach about 41143 of the clip's
    // 48000.
    for (int i = 0; i < 6; ++i) device.advance(1.0 / 7.0);
    EXPECT_TRUE(mixer.isAudible(s));  // 6/7 s
    // The extra 0.0001 s is 4.8 frames. It takes the total past the last frame, which is needed
    // for the end to be noticed.
    device.advance(1.0 / 7.0 + 1e-4);
    EXPECT_FALSE(mixer.isAudible(s));
}

TEST_F(MixerTest, AClipStillRenderingIsSilentUntilItsSamplesAreThereThenStartsFromItsBeginning) {
    mixer.setWaitsForClips(false);  // as on a sound card
    std::promise<ClipPtr> render;
    ClipPtr clip = AudioClip::later("music", render.get_future().share());
    EXPECT_FALSE(clip->ready());
    SourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.setLoop(s, true);
    mixer.play(s);
    // To the game the sound has begun as soon as play is called, even with no samples to mix yet.
    EXPECT_TRUE(mixer.isPlaying(s));
    for (float v : device.pull(480)) EXPECT_EQ(v, 0.0f);
    std::vector<float> ramp(1000);
    // i / 2048 is 16 * i steps of 1/32768, a whole number, so the values can be compared without a
    // tolerance.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 2048.f;  // exact in 16 bits
    render.set_value(AudioClip::create("music", 48000, 1, ramp));
    EXPECT_TRUE(clip->ready());
    std::vector<float> out = device.pull(4);
    EXPECT_FLOAT_EQ(out[0], ramp[0]);  // from its first frame, not 480 frames in
    EXPECT_FLOAT_EQ(out[2], ramp[1]);
    EXPECT_FLOAT_EQ(out[6], ramp[3]);
}

// Leaves the waiting setting as it is, so pull blocks until the clip is there instead of filling
// in silence. The render has to come from another thread, since this one is held up in the pull.
TEST_F(MixerTest, ADeviceInGameTimeWaitsForTheSamplesSoSoundsKeepTheirTiming) {
    std::promise<ClipPtr> render;
    ClipPtr clip = AudioClip::later("effect", render.get_future().share());
    SourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        render.set_value(constantClip("effect", 0.5f, 100));
    });
    std::vector<float> out = device.pull(150);  // waits for the render
    later.join();
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // Frame 99 is the clip's last; frame 120 lies beyond it, within the same pull.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
    EXPECT_EQ(out[2 * 120], 0.0f);  // and it ended on time
    EXPECT_FALSE(mixer.isAudible(s));
}

TEST_F(MixerTest, ARenderThatFailedPlaysNothingAndStops) {
    mixer.setWaitsForClips(false);
    std::promise<ClipPtr> render;
    ClipPtr clip = AudioClip::later("broken", render.get_future().share());
    SourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    // A null result stands for a failed render. The clip then behaves like an empty one, and the
    // source stops without the clock having to move.
    render.set_value(nullptr);
    for (float v : device.pull(100)) EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(mixer.isAudible(s));
    EXPECT_FALSE(mixer.isPlaying(s));
    EXPECT_EQ(clip->frames(), 0u);
}

}  // namespace
}  // namespace bc
