/*
 * Compares streamed score playback with a simple reference that renders the same score into one
 * buffer. A small fixture score goes through ScoreRenderer::load, and its clip is then read
 * directly as blocks, through decode, or through a Mixer pulled by a NullAudioDevice. Samples are
 * interleaved stereo floats throughout, so a frame is two entries. The last test drives ClipStream
 * with a counting generator to pin down its read-ahead, block order and ending.
 */
#include "platform/audio/ScoreRenderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/NullAudioDevice.hpp"
#include "platform/audio/SynthVoice.hpp"

namespace bc {
namespace {

constexpr float kLsb = 1.0f / 32768.0f;

// One bar at 240 bpm: a second, four blocks. A pad chord with detuned copies, a noise drum on
// every beat (both draw from the generator), and a bell whose release rings past the loop's end.
SynthScoreDef fixtureScore() {
    SynthScoreDef def;
    def.name = "fixture";
    def.seed = 7;
    def.bpm = 240;
    def.bars = 1;
    SynthTrackDef pad;
    SynthVoiceDef saw;
    saw.wave = SynthWave::Saw;
    saw.unison = 3;
    saw.detune = 12;
    saw.envelope = {0.05f, 0.2f, 0.6f, 0.3f};
    saw.filter.kind = SynthFilterKind::LowPass;
    pad.voices.push_back(saw);
    pad.notes.push_back({0.0f, 2.0f, {57, 60, 64}, 1.0f});
    pad.gain = 0.5f;
    SynthTrackDef drum;
    SynthVoiceDef noise;
    noise.wave = SynthWave::Noise;
    noise.fixedPitch = true;
    // A positive duration overrides the note's length, so each hit is held 0.05 s although its
    // note spans a 0.25 s beat.
    noise.duration = 0.05f;
    noise.envelope = {0.001f, 0.02f, 0.0f, 0.02f};
    drum.voices.push_back(noise);
    for (float beat : {0.0f, 1.0f, 2.0f, 3.0f}) drum.notes.push_back({beat, 1.0f, {}, 1.0f});
    drum.pan = -0.4f;
    SynthTrackDef bell;
    SynthVoiceDef sine;
    sine.envelope = {0.003f, 0.3f, 0.0f, 0.6f};
    bell.voices.push_back(sine);
    bell.notes.push_back({2.5f, 0.5f, {76}, 1.0f});
    // Beat 3.75 is 0.9375 s and the note is held 0.0625 s, exactly to the loop's end, so its whole
    // release lands in the opening.
    bell.notes.push_back({3.75f, 0.25f, {81}, 0.8f});
    bell.pan = 0.5f;
    def.tracks = {pad, drum, bell};
    return def;
}

// The plain way, held whole: every note in score order into one buffer that wraps, the DC
// filter run round the loop twice, then the peak normalised.
std::vector<float> renderWhole(const SynthScoreDef& def) {
    const int sr = def.sampleRate;
    // One generator serves the entire score, so the nesting below (track, copy, note, voice,
    // pitch) fixes which draws each voice gets. Reordering the loops would change the noise and
    // the detuned copies.
    SynthRng rng(def.seed);
    const double beatSeconds = 60.0 / def.bpm;
    const int totalBeats = def.bars * def.beatsPerBar;
    const auto n = static_cast<std::size_t>(std::llround(totalBeats * beatSeconds * sr));
    std::vector<float> buf(2 * n), note;
    for (const SynthTrackDef& track : def.tracks) {
        // With repeatBars at zero the pattern spans the whole score and is laid down once. The
        // division below drops a copy that would not fit completely.
        const int patternBeats = track.repeatBars > 0 ? track.repeatBars * def.beatsPerBar : totalBeats;
        for (int copy = 0; copy < totalBeats / patternBeats; ++copy)
            for (const SynthNoteDef& nd : track.notes)
                for (const SynthVoiceDef& v : track.voices) {
                    const float seconds = v.duration > 0 ? v.duration : float(nd.length * beatSeconds);
                    std::vector<int> pitches = nd.pitches;
                    // -1 marks a voice that plays at its own frequency: it takes scale 1 below. An
                    // empty pitch list still sounds once, which is how the drum plays.
                    if (pitches.empty() || v.fixedPitch) pitches = {-1};
                    for (int p : pitches) {
                        // Pitch 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz, divided
                        // by the voice's own frequency to get a ratio.
                        const float scale = p < 0 ? 1.0f : 440.0f * std::exp2((p - 69) / 12.0f) / v.freq;
                        renderVoice(v, scale, 1.0f, seconds, sr, rng, note);
                        float g[2];
                        panGains(track.pan + v.pan, track.gain * nd.velocity, 2, g);
                        const auto at =
                            std::size_t(std::llround((nd.beat + copy * patternBeats) * beatSeconds * sr));
                        // The modulo folds tails back into the loop: the last bell starts at frame
                        // 45000, so its frame 3000 is added to frame 0.
                        for (std::size_t i = 0; i < note.size(); ++i)
                            for (int c = 0; c < 2; ++c) buf[2 * ((at + i) % n) + c] += note[i] * g[c];
                    }
                }
    }
    for (int c = 0; c < 2; ++c) {
        float x1 = 0, y1 = 0;
        // The first pass only warms up the filter state and leaves the buffer as it was. The
        // second then starts as if the loop had already been playing, so the filter adds no jump
        // at the seam.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n; ++i) {
                const float y = buf[2 * i + c] - x1 + 0.9985f * y1;
                // The input is saved before the second pass overwrites it, because the next step
                // needs the unfiltered sample.
                x1 = buf[2 * i + c], y1 = y;
                if (pass == 1) buf[2 * i + c] = y;
            }
    }
    float maxAbs = 0;
    for (float s : buf) maxAbs = std::max(maxAbs, std::abs(s));
    // One gain, from the loudest sample of either channel, keeps the stereo balance.
    for (float& s : buf) s *= def.peak / maxAbs;
    return buf;
}

// `passes` times through the clip, block by block as a playing gets them.
std::vector<float> stream(const AudioClip& clip, int passes) {
    std::vector<float> out;
    std::unique_ptr<ClipStream> s = clip.openStream(2);
    while (out.size() < passes * clip.frames() * 2) {
        ClipStream::Block b = s->next(true);
        // A stream that ends early leaves the result short, which the caller's size check catches.
        if (!b) break;
        for (std::int16_t v : *b) out.push_back(fromPcm16(v));
    }
    return out;
}

TEST(ScoreRendererTest, StreamedBlocksAreTheWholeRenderOverEveryPassAndTheLoopPoint) {
    const SynthScoreDef def = fixtureScore();
    ClipPtr clip = ScoreRenderer::load(def);
    ASSERT_TRUE(clip->isStreamed());
    ASSERT_EQ(clip->frames(), 48000u);
    const std::vector<float> whole = renderWhole(def);
    const std::vector<float> played = stream(*clip, 2);
    ASSERT_EQ(played.size(), 2 * whole.size());
    // The bell's tail must be in the first pass's opening too, not only in the later ones.
    double opening = 0;
    // Odd entries are the right channel, towards which the bell is panned.
    for (std::size_t i = 0; i < 2000; ++i) opening += std::abs(played[2 * i + 1]);
    EXPECT_GT(opening / 2000, 0.01);
    float worst = 0;
    for (std::size_t i = 0; i < played.size(); ++i)
        worst = std::max(worst, std::abs(played[i] - whole[i % whole.size()]));
    // Rounding to 16 bits can cost half a step by itself. The rest leaves room for float
    // differences between the two ways of rendering.
    EXPECT_LE(worst, 2 * kLsb);
    // Each pass is the very same samples, and so is every playing.
    EXPECT_TRUE(std::equal(played.begin(), played.begin() + whole.size(), played.begin() + whole.size()));
    EXPECT_EQ(stream(*clip, 1), std::vector<float>(played.begin(), played.begin() + whole.size()));
    EXPECT_EQ(clip->decode(), stream(*clip, 1));
}

TEST(ScoreRendererTest, AMixerPlaysTheStreamAcrossBlocksAndRoundTheLoop) {
    ClipPtr clip = ScoreRenderer::load(fixtureScore());
    const std::vector<float> once = clip->decode();
    Mixer mixer;
    NullAudioDevice device;  // waits for the blocks, as headless runs do
    device.open(mixer);
    SourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.setLoop(s, true);
    mixer.play(s);
    std::vector<float> out;
    for (int k = 0; k < 13; ++k) {  // buffers that end anywhere in a block
        // Thirteen pulls give 102947 frames, a little over two passes of 48000, so the loop point
        // is crossed twice.
        std::vector<float> part = device.pull(7919);
        out.insert(out.end(), part.begin(), part.end());
    }
    ASSERT_GT(out.size(), 2 * once.size());
    // Equality is exact because the mixer must pass a lone source through unchanged. ASSERT stops
    // at the first wrong sample instead of reporting thousands.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], once[i % once.size()]) << "sample " << i;
    // Played again, it starts from its beginning.
    mixer.play(s);
    std::vector<float> again = device.pull(100);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), once.begin()));
}

TEST(ScoreRendererTest, OnASoundCardTheMusicWaitsInSilenceForItsFirstBlockThenStartsFromItsBeginning) {
    ClipPtr clip = ScoreRenderer::load(fixtureScore());
    std::vector<float> once = clip->decode();
    Mixer mixer;
    NullAudioDevice device;
    device.open(mixer);
    // Without waiting, a pull made before the first block is ready returns zeros instead of
    // blocking.
    mixer.setWaitsForClips(false);
    SourceId s = mixer.createSource();
    mixer.setClip(s, clip);
    mixer.play(s);
    std::vector<float> out;
    // The sleeps give the background render at least two seconds in total before the size check
    // fails.
    for (int k = 0; k < 2000 && out.size() < 1000; ++k) {
        // Zeros are dropped only until the first sound. Later ones are kept, so a gap in the music
        // would show as a mismatch.
        for (float v : device.pull(64))
            if (v != 0.0f || !out.empty()) out.push_back(v);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The clip may itself begin with zeros, which were dropped from the output, so both sides are
    // compared from their first nonzero sample. The 1000 samples are 500 frames, well inside the
    // first block.
    auto sound = std::find_if(once.begin(), once.end(), [](float v) { return v != 0.0f; });
    ASSERT_GE(out.size(), 1000u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1000, sound));
}

TEST(ScoreRendererTest, ALoadedScoreHoldsNoSamplesAndAnEffectTwoBytesASample) {
    ClipPtr clip = ScoreRenderer::load(fixtureScore());
    EXPECT_EQ(clip->heldBytes(), 0u);
    // The 1000 values count both channels together, 500 frames, and take two bytes each.
    EXPECT_EQ(AudioClip::create("effect", 48000, 2, std::vector<float>(1000, 0.1f))->heldBytes(), 1000u * 2);
}

// Counts the blocks it was asked for; the first `good` are one frame each, then it fails.
class CountingGenerator : public BlockGenerator {
  public:
    CountingGenerator(std::atomic<int>& made, int good) : m_made(made), m_good(good) {}
    // Block k carries k on the left and -k on the right, so a reader can tell which block it got.
    // An empty vector reports failure, and the failing call is counted too.
    std::vector<std::int16_t> next(const std::atomic<bool>&) override {
        const int k = m_made++;
        if (k >= m_good) return {};
        return {static_cast<std::int16_t>(k), static_cast<std::int16_t>(-k)};
    }

  private:
    std::atomic<int>& m_made;
    int m_good;
};

TEST(ClipStreamTest, RendersOnlyAFewBlocksAheadInOrderAndEndsWhenTheGeneratorFails) {
    // Declared before the stream, so it outlives the generator that keeps a reference to it. It is
    // atomic because blocks are made in the background while the test reads the count.
    std::atomic<int> made{0};
    ClipStream stream(std::make_unique<CountingGenerator>(made, 5), 2);
    ClipStream::Block b = stream.next(true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ((*b)[0], 0);
    // Gives an overeager stream time to run too far ahead. Only an upper bound is checked, so a
    // slow machine cannot fail it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LE(made.load(), 3);  // the one taken and two ahead
    for (int k = 1; k < 5; ++k) {
        b = stream.next(true);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ((*b)[1], -k);
    }
    // The sixth request to the generator fails. From then on the stream gives null, whether or not
    // the caller asks to wait.
    EXPECT_EQ(stream.next(true), nullptr);
    EXPECT_EQ(stream.next(false), nullptr);
}

}  // namespace
}  // namespace bc
