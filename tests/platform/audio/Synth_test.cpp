/*
 * Checks the game's sounds at two levels: as clips fetched by name from a SoundBank over the real
 * asset folder, and as small definitions handed straight to Synth. The asset tests decode clips to
 * interleaved floats and measure peak, RMS, length, loop seams and memory use, so an edit to a
 * sound's JSON can fail here just as a code change can. No bank or definition is shared between
 * tests, so they can run in any order.
 */
#include "platform/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/WavFile.hpp"

namespace bc {
namespace {

struct Levels {
    float peak = 0.0f;
    double mean = 0.0;
    double rms = 0.0;
};

// Folds the samples of all channels together, so a stereo clip gets one peak, one mean and one
// RMS.
Levels levels(const AudioClip& clip) {
    Levels l;
    double sum = 0.0, sq = 0.0;
    const std::vector<float> samples = clip.decode();
    for (float s : samples) {
        l.peak = std::max(l.peak, std::abs(s));
        sum += s;
        sq += double(s) * s;
    }
    // For an empty clip this divides by 1 instead of 0: the figures come out as 0 and fail the
    // loudness checks, where NaN would muddle them.
    const double n = std::max<std::size_t>(samples.size(), 1);
    l.mean = sum / n;
    l.rms = std::sqrt(sq / n);
    return l;
}

// RMS over a window of frames, channel 0.
double windowRms(const AudioClip& clip, std::size_t from, std::size_t count) {
    double sq = 0.0;
    const std::vector<float> samples = clip.decode();
    // Counts in frames and scales by the channel count to land on channel 0. The sum stops at the
    // end of the clip but the divisor stays count, so frames past the end weigh in as silence;
    // count must not be 0.
    for (std::size_t i = from; i < from + count && i < clip.frames(); ++i) {
        float s = samples[i * clip.channels()];
        sq += double(s) * s;
    }
    return std::sqrt(sq / count);
}

const std::vector<std::string> kGameSounds = {
    "Button",     "BombClickGround1", "BombClickGround2", "BombClickGround3", "BombSound1",
    "BombSound2", "BombSound3",       "BombSound4",       "BombSound5",       "Footstep",
    "MenuBGM1",   "GameBGM_F",        "GameBGM_B"};

// Every sound the game names renders, is audible, stays below full scale and has no DC offset.
// Set BLASTCAVE_WAV_DIR to also get the clips as WAV files for listening and sox.
TEST(SoundAssetsTest, EveryGameSoundRendersCleanly) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    const char* wavDir = std::getenv("BLASTCAVE_WAV_DIR");
    bank.preload(kGameSounds);
    for (const std::string& name : kGameSounds) {
        ClipPtr clip = bank.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        Levels l = levels(*clip);
        EXPECT_LT(l.peak, 1.0f) << name;
        EXPECT_GT(l.peak, 0.3f) << name;
        EXPECT_GT(l.rms, 0.01) << name;
        EXPECT_LT(std::abs(l.mean), 0.002) << name;
        if (wavDir) {
            EXPECT_TRUE(WavFile::write(std::string(wavDir) + "/" + name + ".wav", *clip));
        }
    }
}

TEST(SoundAssetsTest, ShortEffectsAreShortAndBlastsLastLongerThanClicks) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    for (const char* click : {"BombClickGround1", "BombClickGround2", "BombClickGround3"})
        EXPECT_LT(bank.clip(click)->lengthSeconds(), 0.05) << click;
    EXPECT_LT(bank.clip("Button")->lengthSeconds(), 0.25);
    for (int i = 1; i <= 5; ++i) {
        ClipPtr bomb = bank.clip("BombSound" + std::to_string(i));
        EXPECT_GT(bomb->lengthSeconds(), 0.5);
        EXPECT_LT(bomb->lengthSeconds(), 3.0);
        // A blast is loudest at its start and dies away.
        std::size_t tenth = bomb->frames() / 10;
        // A factor of 4 in RMS is about 12 dB between the first and the last tenth.
        EXPECT_GT(windowRms(*bomb, 0, tenth), 4 * windowRms(*bomb, bomb->frames() - tenth, tenth)) << i;
    }
}

TEST(SoundAssetsTest, TheFiveBlastsDifferFromEachOther) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const auto x = bank.clip("BombSound" + std::to_string(a))->decode();
            const auto y = bank.clip("BombSound" + std::to_string(b))->decode();
            double diff = 0.0;
            // Blasts may differ in length, so only the part both have is compared. If either were
            // empty, the 0/0 below would give NaN, which fails the check too.
            for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) diff += std::abs(x[i] - y[i]);
            EXPECT_GT(diff / std::min(x.size(), y.size()), 0.01) << a << " vs " << b;
        }
    }
}

TEST(SoundAssetsTest, MusicIsStreamedAndEffectsAreHeldInSixteenBits) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    for (const char* name : {"MenuBGM1", "GameBGM_F", "GameBGM_B"}) {
        EXPECT_TRUE(bank.clip(name)->isStreamed()) << name;
        EXPECT_EQ(bank.clip(name)->heldBytes(), 0u) << name;
    }
    ClipPtr blast = bank.clip("BombSound1");
    EXPECT_FALSE(blast->isStreamed());
    // Two bytes per sample: 1000 stereo frames take 4000 bytes.
    EXPECT_EQ(blast->heldBytes(), blast->frames() * blast->channels() * 2);
}

TEST(SoundAssetsTest, TheTwoRunLayersHaveTheSameLengthOnWholeBars) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    ClipPtr f = bank.clip("GameBGM_F");
    ClipPtr b = bank.clip("GameBGM_B");
    // Equal frame counts alone would not keep the layers in step: at different sample rates they
    // would still drift apart, hence both checks.
    EXPECT_EQ(f->frames(), b->frames());
    EXPECT_EQ(f->sampleRate(), b->sampleRate());
    // 8 bars of 4 beats at 120 bpm.
    EXPECT_EQ(f->frames(), static_cast<std::size_t>(16 * f->sampleRate()));
}

TEST(SoundAssetsTest, LoopsJoinWithoutAClick) {
    // The step across the loop point must look like any other step of the signal.
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    for (const char* name : {"Footstep", "MenuBGM1", "GameBGM_F", "GameBGM_B"}) {
        ClipPtr clip = bank.clip(name);
        const auto s = clip->decode();
        const int ch = clip->channels();
        double meanStep = 0.0;
        // Samples are interleaved, so the previous value of the same channel lies ch places back.
        // Starting at ch skips the first frame, which has no predecessor.
        for (std::size_t i = ch; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - ch]);
        meanStep /= s.size();
        for (int c = 0; c < ch; ++c) {
            // Compares the first frame with the last, channel by channel: with 10 stereo samples,
            // s[0] meets s[8] and s[1] meets s[9].
            float seam = std::abs(s[c] - s[s.size() - ch + c]);
            // The small constant keeps the limit above zero, so a silent loop, with seam and mean
            // step both 0, still passes.
            EXPECT_LT(seam, 20 * meanStep + 1e-4) << name;
        }
    }
}

TEST(SoundAssetsTest, TheFootstepLoopHasEightStepsASecond) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    ClipPtr steps = bank.clip("Footstep");
    // The window positions below assume a half-second loop, so a wrong length ends the test here.
    ASSERT_NEAR(steps->lengthSeconds(), 0.5, 1e-3);
    // Four loud 20 ms windows at the steps, quiet in between.
    const std::size_t sr = steps->sampleRate();
    const std::size_t window = sr / 50;
    for (int k = 0; k < 4; ++k) {
        std::size_t at = static_cast<std::size_t>(k * 0.125 * sr);
        double on = windowRms(*steps, at, window);
        // Steps are an eighth of a second apart and sr / 16 is half of that. At 48000 Hz step 1
        // starts at frame 6000 and its quiet window at 9000, each 960 frames long.
        double off = windowRms(*steps, at + sr / 16, window);
        EXPECT_GT(on, 5 * off) << "step " << k;
    }
}

TEST(SynthTest, ParsesNoteNames) {
    struct Case {
        const char* text;
        int midi;
    };
    // The number is 12 * (octave + 1) plus the semitone above C: Eb2 is 36 + 3 = 39. G#9 would be
    // 128, past the top of 127, so it gives -1 like malformed text.
    const Case cases[] = {{"A4", 69},  {"C4", 60},  {"C#4", 61}, {"Eb2", 39}, {"B-1", 11},
                          {"C-1", 0},  {"G9", 127}, {"H2", -1},  {"A", -1},   {"A#", -1},
                          {"A4x", -1}, {"", -1},    {"G#9", -1}};
    for (const Case& c : cases) EXPECT_EQ(Synth::parsePitch(c.text), c.midi) << c.text;
}

TEST(SynthTest, BadFieldsFallBackToDefaults) {
    // Unknown names fall back to a default, the huge repeat is cut to 256, and the 5 is dropped
    // because it is no layer object.
    auto j = nlohmann::json::parse(R"({"peak": "loud", "layers": [{"wave": "wobble", "duration": 0.1,
        "filter": {"kind": "comb"}, "repeat": 100000}, 5]})");
    SynthSoundDef def = Synth::parseSound(j, "test");
    EXPECT_FLOAT_EQ(def.peak, SynthSoundDef{}.peak);
    ASSERT_EQ(def.layers.size(), 1u);
    EXPECT_EQ(def.layers[0].voice.wave, SynthWave::Sine);
    EXPECT_EQ(def.layers[0].voice.filter.kind, SynthFilterKind::None);
    EXPECT_EQ(def.layers[0].repeat, 256);
    EXPECT_EQ(Synth::parseSound(nlohmann::json::array(), "test").layers.size(), 0u);
}

TEST(SynthTest, ScorePlaysTheNotesPitchAndWrapsTailsIntoTheLoop) {
    // One sine A4 note at beat 3.5 of a one-bar loop with a long release: its tail wraps to the start.
    SynthScoreDef def;
    def.name = "t";
    def.bpm = 120;
    def.bars = 1;
    SynthTrackDef track;
    SynthVoiceDef voice;
    voice.envelope.release = 0.5f;
    track.voices.push_back(voice);
    // At 120 bpm beat 3.5 is 1.75 s, frame 84000, and half a beat lasts 12000 frames. The note
    // thus ends exactly at the loop end, 96000, and whatever sounds at frame 0 can only be its
    // release.
    track.notes.push_back({3.5f, 0.5f, {69}, 1.0f});
    def.tracks.push_back(track);
    ClipPtr clip = Synth::renderScore(def);
    ASSERT_EQ(clip->frames(), 96000u);               // 2 s
    EXPECT_GT(windowRms(*clip, 0, 4800), 0.05);      // the wrapped tail
    EXPECT_LT(windowRms(*clip, 48000, 4800), 1e-4);  // silence in the middle
    // Count zero crossings over the held part of the note: 440 Hz.
    const auto s = clip->decode();
    int crossings = 0;
    // Reads the left channel of a stereo clip. A sine changes sign twice per cycle, so 0.1 s of
    // 440 Hz gives about 88 crossings; one crossing more or less shifts the result by 5 Hz.
    for (std::size_t i = 84001; i < 88800; ++i) crossings += (s[2 * i] >= 0) != (s[2 * (i - 1)] >= 0);
    EXPECT_NEAR(crossings / 0.1 / 2, 440.0, 15.0);
}

TEST(SoundAssetsTest, ClipsFromTheBankAreTheSameSoundAsARenderOnTheSpot) {
    SoundBank bank(BLASTCAVE_ASSET_DIR);
    for (const char* name : {"Button", "Footstep"}) {
        ClipPtr later = bank.clip(name);
        ClipPtr now = SoundBank::renderFile(BLASTCAVE_ASSET_DIR, std::string("sounds/") + name + ".json", name, false);
        ASSERT_NE(later, nullptr);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(later->sampleRate(), now->sampleRate());
        EXPECT_EQ(later->channels(), now->channels());
        // Exact equality: rendering the same file twice must give identical samples, whichever
        // route it takes.
        EXPECT_EQ(later->pcm(), now->pcm()) << name;
        EXPECT_TRUE(later->ready());
    }
}

TEST(SynthTest, MissingAndHostileFilesGiveNoClip) {
    // mkdtemp writes the final name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char tmpl[] = "/tmp/bc_synth_XXXXXX";
    std::filesystem::path dir = ::mkdtemp(tmpl);
    std::filesystem::create_directories(dir / "sounds");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // bank looks at it.
    std::ofstream(dir / "sounds" / "Broken.json") << "{\"layers\": [";
    // Listed but gone: the index and the package disagree.
    std::ofstream(dir / "index.txt") << "sounds/Broken.json\nsounds/Gone.json\n";
    SoundBank bank(dir.string());
    // A file that exists is rendered in the background; when it turns out broken the clip is silence.
    ClipPtr broken = bank.clip("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->frames(), 0u);
    EXPECT_EQ(bank.clip("Nothing"), nullptr);
    // This path would resolve to a file that exists, yet it must be refused as a sound name.
    EXPECT_EQ(bank.clip("../sounds/Broken"), nullptr);
    // Being listed in the index is enough to get a clip object; the absent file shows only as zero
    // frames, whereas an unlisted name gives null.
    ClipPtr gone = bank.clip("Gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->frames(), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bc
