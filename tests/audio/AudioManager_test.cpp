/*
 * Drives the audio manager against a null device, so sound is checked through source state, the
 * device's list of started clips and pulled samples. Most tests build a manager with small tables
 * of made-up clips, call it as the game would, then read its source pools. Two clocks matter:
 * stepping the world moves fades and other routines, while clips run out only when the audio clock
 * advances or samples are pulled. The manager is reached through a static instance and stores its
 * volume in the shared preferences, so both are state that a test sets up before it relies on
 * them.
 */
#include "audio/AudioManager.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/MainGameBGM.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Preferences.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace {

using bc::AudioSource;
using bc::ClipPtr;

// Long constant clips, so nothing ends on its own unless a test pulls samples.
ClipPtr testClip(const std::string& name, int frames = 48000) {
    // One float per frame because the clip is mono; the default 48000 frames at 48000 Hz last one
    // second.
    return bc::AudioClip::create(name, 48000, 1, std::vector<float>(static_cast<size_t>(frames), 0.5f));
}

class AudioManagerTest : public testworld::WorldTest {
  protected:
    void SetUp() override {
        // Installed before a test makes a manager, so that its sources play into this device. The
        // pointer is kept for played() and pull().
        device = &bc::AudioSystem::useNullDevice();
    }

    // A manager with small tables of our own clips; fields set before its created call, as scene
    // data would.
    AudioManager* makeManager() { return makeManagerIn(world); }
    // Takes the world as a parameter because the level test at the end makes a fresh world for
    // each scene.
    static AudioManager* makeManagerIn(bc::World& world) {
        bc::GameObject* o = world.createObject("AudioManager");
        // While the object is inactive the component's created call waits. The tables must be
        // filled before setActive(true), since a manager created with empty ones loads the game's
        // own sounds instead.
        o->setActive(false);
        auto* m = o->addComponent<AudioManager>();
        for (const char* n : {"Button", "BombSound1", "BombSound2", "BombClickGround1"})
            m->mAudioClips.push_back({testClip(n), n, 0.0f});
        // The last field is the clip's volume factor; 0 means no play has fixed it yet. Tests
        // address these rows by index, so the order matters: MenuBGM1 is row 0.
        for (const char* n : {"MenuBGM1", "GameBGM_F", "GameBGM_B"})
            m->mAudioClips_BGM.push_back({testClip(n), n, 0.0f});
        m->footClip = testClip("Footstep");
        o->setActive(true);
        return m;
    }
    int poolIndexOf(const std::vector<bc::Ref<AudioSource>>& pool, const AudioSource* s) {
        for (size_t i = 0; i < pool.size(); ++i)
            if (pool[i].get() == s) return static_cast<int>(i);
        return -1;
    }
    void stepSeconds(double seconds) {
        // Rounded rather than cut, so a product just under a whole number loses no frame: 0.35 s
        // is 21 steps.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) world.step();
    }

    bc::NullAudioDevice* device = nullptr;
};

TEST_F(AudioManagerTest, CreationStoresFullVolumeAndBuildsBothPools) {
    bc::Preferences::shared().setFloat("AUDIO_VOLUME", 0.25f);  // last session's setting
    AudioManager* m = makeManager();
    EXPECT_EQ(AudioManager::instance.get(), m);
    // The 0.25 stored above must be gone: creation writes 1 over whatever the preferences held.
    EXPECT_FLOAT_EQ(bc::Preferences::shared().getFloat("AUDIO_VOLUME", 0), 1.0f);
    EXPECT_FLOAT_EQ(m->Volume(), 1.0f);
    ASSERT_EQ(m->audioObj.size(), 4u);
    ASSERT_EQ(m->audioObj_BGM.size(), 4u);
    for (const auto& s : m->audioObj) EXPECT_EQ(&s->transform().parent()->gameObject(), &m->gameObject());
    // The manager outlives the scene it was made in.
    world.unloadSceneObjects();
    // The reference tests true only while its object lives, so this and the next line show that
    // both the manager and its pooled sources survived the unload.
    EXPECT_TRUE(AudioManager::instance);
    EXPECT_TRUE(m->audioObj[0]);
}

TEST_F(AudioManagerTest, EffectPoolGrowsToEightThenReusesSourcesInRotation) {
    AudioManager* m = makeManager();
    const char* names[] = {"Button", "BombSound1", "BombSound2", "BombClickGround1"};
    for (int i = 0; i < 8; ++i) {
        m->Play(names[i % 4], 1.0f);
        // The first four plays fill the sources made at creation; from the fifth (i = 4) each play
        // adds one, up to eight.
        EXPECT_EQ(m->audioObj.size(), static_cast<size_t>(std::max(4, i + 1)));
    }
    for (const auto& s : m->audioObj) EXPECT_TRUE(s->isPlaying());
    // Ninth, tenth, ... take index 0, 1, ... and the rotation wraps after the last.
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1};
    for (int k = 0; k < 10; ++k) {
        // Fetched before the play, so the checks below look at the source that the rotation should
        // take over.
        AudioSource* victim = m->audioObj[expected[k]].get();
        const char* name = k % 2 ? "Button" : "BombSound2";
        m->Play(name, 1.0f);
        EXPECT_EQ(victim->clip()->name(), name) << "play " << 9 + k;
        EXPECT_TRUE(victim->isPlaying());
        // The index names the next source to take. After the eighth takeover (k = 7) it is (7 + 1)
        // % 8 = 0.
        EXPECT_EQ(m->audioObjHitIndex, (expected[k] + 1) % 8) << "play " << 9 + k;
    }
    EXPECT_EQ(m->audioObj.size(), 8u);
}

TEST_F(AudioManagerTest, AFinishedSourceIsTakenBeforeTheRotation) {
    AudioManager* m = makeManager();
    m->mAudioClips.push_back({testClip("short", 100), "short", 0.0f});
    // Fills all eight sources in order, which puts the 100-frame clip on index 5.
    for (int i = 0; i < 8; ++i) m->Play(i == 5 ? "short" : "Button", 1.0f);
    // 200 frames are enough to end the 100-frame clip, while the other seven still have 47800
    // frames left.
    bc::AudioSystem::advanceGameClock(200.0 / 48000);  // "short" on source 5 ends
    m->Play("BombSound1", 1.0f);
    EXPECT_EQ(m->audioObj[5]->clip()->name(), "BombSound1");
    // Taking a finished source leaves the rotation where it was.
    EXPECT_EQ(m->audioObjHitIndex, 0);
}

TEST_F(AudioManagerTest, FirstPlayFixesAClipsFactorAndSetVUsesIt) {
    AudioManager* m = makeManager();
    m->Play("Button", 0.3f);
    m->Play("Button", 1.0f);  // a later caller does not change the factor
    m->Play("BombSound1", 1.0f);
    AudioSource* music = m->Play_BGM("MenuBGM1", 0.9f, 0);
    m->Play_FootClip();
    EXPECT_FLOAT_EQ(m->mAudioClips[0].v, 0.3f);
    EXPECT_FLOAT_EQ(m->mAudioClips[1].v, 1.0f);
    EXPECT_FLOAT_EQ(m->mAudioClips_BGM[0].v, 0.9f);
    EXPECT_FLOAT_EQ(m->audioObj[1]->volume(), 1.0f);  // the second Button play, at its own v

    m->Volume(0.5f);
    // Factor times master volume: 0.3 * 0.5 = 0.15. Source 1 was started at 1.0 but gets 0.15 as
    // well, because the level is worked out again from the clip's factor and not from the source's
    // own start level.
    EXPECT_FLOAT_EQ(m->audioObj[0]->volume(), 0.15f);
    EXPECT_FLOAT_EQ(m->audioObj[1]->volume(), 0.15f);
    EXPECT_FLOAT_EQ(m->audioObj[2]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.45f);
    EXPECT_FLOAT_EQ(m->footSource->volume(), 0.4f);
    // Source 3 is still unused because the footstep has a source of its own, outside the effect
    // pool.
    EXPECT_FLOAT_EQ(m->audioObj[3]->volume(), 0.5f);  // never played: factor 1
    EXPECT_TRUE(m->audioObj[0]->isPlaying());         // sounds go on at the new level
    EXPECT_FLOAT_EQ(m->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, SettingVolumeToItsOwnValueDoesNothing) {
    AudioManager* m = makeManager();
    AudioSource* fading = m->Play_BGM("GameBGM_B", 0.8f, 1);
    float before = fading->volume();
    // The world has not been stepped, so the fade stands at its first level. The test needs that
    // gap below 0.8 to notice a jump.
    ASSERT_LT(before, 0.8f);
    m->Volume(1.0f);  // already 1: setV would jump the fading track to 0.8
    EXPECT_FLOAT_EQ(fading->volume(), before);
    m->Volume(0.75f);
    // A real change does set the fading track from its factor at once: 0.8 * 0.75 = 0.6.
    EXPECT_FLOAT_EQ(fading->volume(), 0.6f);
}

TEST_F(AudioManagerTest, FadeInOfMode1StepsInScaledTimeAndEndsExactlyOnTheTarget) {
    AudioManager* m = makeManager();
    AudioSource* s = m->Play_BGM("GameBGM_B", 0.8f, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop());
    EXPECT_LE(s->volume(), 0.1f + 1e-6f);
    float last = s->volume();
    // Stays -1 if the target is never reached, which then fails the check on the time below.
    double reachedAt = -1;
    for (int frame = 1; frame <= 90; ++frame) {
        world.step();
        EXPECT_GE(s->volume(), last - 1e-6f) << "frame " << frame;
        last = s->volume();
        if (reachedAt < 0 && s->volume() >= 0.8f - 1e-4f) reachedAt = frame / 60.0;
    }
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    EXPECT_NEAR(reachedAt, 0.8, 0.15);

    // Half the time scale: half the progress over the same real time.
    AudioSource* slow = m->Play_BGM("GameBGM_F", 0.3f, 1);
    // Twelve frames at half scale are 0.1 s of scaled time, so the bound of 0.2 leaves room for
    // one rise of 0.1 above the starting level. The scale is put back before the fade is left to
    // finish.
    world.time().timeScale = 0.5f;
    stepSeconds(0.2);
    EXPECT_LE(slow->volume(), 0.2f + 1e-6f);
    world.time().timeScale = 1.0f;
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(slow->volume(), 0.3f);

    // Mode 0 starts at full level at once.
    EXPECT_FLOAT_EQ(m->Play_BGM("MenuBGM1", 1.0f, 0)->volume(), 1.0f);
}

TEST_F(AudioManagerTest, StepChangeLowersByTwoHundredthsEveryTenthOfASecond) {
    AudioManager* m = makeManager();
    AudioSource* s = m->Play_BGM("MenuBGM1", 0.5f, 0);
    m->startRoutine(m->audioVStepChange(s, 0.4f));
    // The routine runs up to its first wait as soon as it is started, so the first 0.02 is already
    // gone without a step of the world.
    EXPECT_NEAR(s->volume(), 0.48f, 1e-5f);
    stepSeconds(0.35);
    // Three more steps fit in 0.35 s: 0.48, 0.46, 0.44, 0.42. The tolerance allows one step more
    // or less, as frames need not fall exactly on tenths.
    EXPECT_NEAR(s->volume(), 0.42f, 0.021f);
    stepSeconds(0.5);
    // One further step reaches 0.4, and the time left over must not carry it lower.
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
}

TEST_F(AudioManagerTest, TheStoredVolumeIsClampedWhenRead) {
    // The preferences file is user-editable: whatever it holds, volumes stay in [0, 1].
    struct Case {
        const char* stored;
        float expected;
    };
    // The expected value is the clamped volume times the 0.5 that Play is given: 40 clamps to 1
    // and gives 0.5, -3 clamps to 0. Text in place of a number counts as 0.
    const Case cases[] = {{"0.5", 0.25f}, {"-3", 0.0f},    {"40", 0.5f},
                          {"1e39", 0.5f}, {"-1e39", 0.0f}, {"\"loud\"", 0.0f}};
    AudioManager* m = makeManager();
    for (const Case& c : cases) {
        data.write("prefs.json", std::string("{\"AUDIO_VOLUME\": ") + c.stored + "}");
        // The file is written behind the preferences' back, so they must read it again. This has
        // to follow the manager's creation, which stores 1.
        bc::Preferences::shared().reload();
        m->Play("Button", 0.5f);
        EXPECT_FLOAT_EQ(m->audioObj[0]->volume(), c.expected) << "stored " << c.stored;
        AudioSource* music = m->Play_BGM("MenuBGM1", 1.0f, 1);
        stepSeconds(1.5);
        // The music is asked for at 1.0, twice the effect's 0.5, hence twice the expected value.
        // The 1.5 s before this let its fade finish.
        EXPECT_FLOAT_EQ(music->volume(), 2 * c.expected) << "stored " << c.stored;
        // Frees both sources, so the next case's effect lands on index 0 again.
        m->audioObj[0]->stop();
        m->Stop_BGM("MenuBGM1");
    }
}

TEST_F(AudioManagerTest, StopBGMStopsOnlyThePlayingTrackAndIgnoresWhatIsNotThere) {
    AudioManager* m = makeManager();
    m->Stop_BGM("MenuBGM1");  // nothing plays it yet
    m->Stop_BGM("NoSuchTrack");
    AudioSource* f = m->Play_BGM("GameBGM_F", 0.3f, 0);
    AudioSource* b = m->Play_BGM("GameBGM_B", 0.8f, 0);
    EXPECT_NE(f, b);
    m->Stop_BGM("GameBGM_F");
    EXPECT_FALSE(f->isPlaying());
    EXPECT_FLOAT_EQ(f->volume(), 0.0f);
    EXPECT_TRUE(b->isPlaying());
    // A second stop finds no source playing that track and must leave the other one alone.
    m->Stop_BGM("GameBGM_F");
    EXPECT_TRUE(b->isPlaying());
    // The stopped source is free again and comes first.
    EXPECT_EQ(m->Play_BGM("MenuBGM1", 1.0f, 0), f);
}

TEST_F(AudioManagerTest, MusicPoolGrowsWithoutLimit) {
    AudioManager* m = makeManager();
    for (int i = 0; i < 6; ++i) m->Play_BGM("MenuBGM1", 1.0f, 0);
    // Four sources exist from the start, so the fifth and sixth plays each had to make one.
    ASSERT_EQ(m->audioObj_BGM.size(), 6u);
    EXPECT_EQ(m->audioObj_BGM[5]->gameObject().name(), "GameObject_BGM");
    for (const auto& s : m->audioObj_BGM) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioManagerTest, FootstepLoopStartsOnceAndStops) {
    AudioManager* m = makeManager();
    EXPECT_FALSE(m->footSource);
    m->Stop_FootClip();  // before any footstep: nothing to stop
    for (int i = 0; i < 5; ++i) m->Play_FootClip();
    ASSERT_TRUE(m->footSource);
    EXPECT_TRUE(m->footSource->isPlaying());
    EXPECT_TRUE(m->footSource->loop());
    EXPECT_FLOAT_EQ(m->footSource->volume(), 0.8f);
    EXPECT_FLOAT_EQ(m->v_foot_pre, 0.8f);
    // The device lists every clip started, so a count of 1 shows that the four repeated calls did
    // not restart the loop.
    int plays = 0;
    for (const std::string& n : device->played()) plays += n == "Footstep";
    EXPECT_EQ(plays, 1);
    m->Stop_FootClip();
    EXPECT_FALSE(m->footSource->isPlaying());
    m->Play_FootClip();
    EXPECT_TRUE(m->footSource->isPlaying());
}

TEST_F(AudioManagerTest, UnknownNamesPlaySilence) {
    AudioManager* m = makeManager();
    m->Play("NoSuchSound", 1.0f);
    AudioSource* s = m->Play_BGM("NoSuchTrack", 1.0f, 1);
    // The caller still gets a source for an unknown track, so it may use the result without a null
    // check. The steps below also run the requested fade-in on it.
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaying());
    stepSeconds(0.5);
    std::vector<float> out = device->pull(100);
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioManagerTest, WithoutSceneTablesTheGameSoundsAreLoaded) {
    // The object is active from the start, so the created call runs with empty tables and fills
    // them itself.
    auto* m = world.createObject("AudioManager")->addComponent<AudioManager>();
    ASSERT_EQ(m->mAudioClips.size(), AudioManager::effectNames().size());
    for (const mAudioClip& r : m->mAudioClips) {
        ASSERT_NE(r.audio, nullptr) << r.name;
        EXPECT_EQ(r.audio->name(), r.name);
    }
    ASSERT_EQ(m->mAudioClips_BGM.size(), 3u);
    ASSERT_NE(m->footClip, nullptr);
    m->Play("BombSound3", 1.0f);
    m->Play_BGM("GameBGM_F", 0.3f, 0);
    std::vector<float> out = device->pull(4800);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // The lower bound shows that the loaded clips hold audible sound; the upper one that the mix
    // stays within full scale.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(AudioManagerTest, ALevelStartsBothRunLayersTogetherFadingIn) {
    AudioManager* m = makeManager();
    world.createObject("level")->addComponent<MainGameBGM>();
    world.step();
    std::vector<AudioSource*> playing;
    for (const auto& s : m->audioObj_BGM)
        if (s->isPlaying()) playing.push_back(s.get());
    ASSERT_EQ(playing.size(), 2u);
    // Sources are gathered in pool order, so this also fixes which layer starts first.
    EXPECT_EQ(playing[0]->clip()->name(), "GameBGM_F");
    EXPECT_EQ(playing[1]->clip()->name(), "GameBGM_B");
    EXPECT_LE(playing[0]->volume(), 0.1f + 1e-6f);
    EXPECT_LE(playing[1]->volume(), 0.1f + 1e-6f);
    stepSeconds(1.2);
    EXPECT_FLOAT_EQ(playing[0]->volume(), 0.3f);
    EXPECT_FLOAT_EQ(playing[1]->volume(), 0.8f);
}

// Every level scene as shipped, caves included, starts both run layers on its first frame (the
// caves once opened in silence).
TEST_F(AudioManagerTest, EveryLevelSceneStartsTheRunMusic) {
    int levels = 0;
    for (const std::string& name : bc::ProjectSettings::get().scenes()) {
        SCOPED_TRACE(name);
        bc::World level;
        // The manager must be there before the scene loads, so that the level's music finds it on
        // the first frame.
        AudioManager* m = makeManagerIn(level);
        ASSERT_TRUE(level.scenes().loadNow(name));
        level.step();
        std::vector<std::string> playing;
        for (const auto& s : m->audioObj_BGM)
            if (s->isPlaying() && s->clip()) playing.push_back(s->clip()->name());
        // Only a scene that brings a game manager into this very world counts as a level.
        // Comparing worlds rules out an instance that belongs to another one.
        if (GameManager::instance && &GameManager::instance->world() == &level) {
            ++levels;
            EXPECT_EQ(playing, (std::vector<std::string>{"GameBGM_F", "GameBGM_B"}));
        }
    }
    // Without this count the test would pass even if no scene were recognised as a level.
    EXPECT_GE(levels, 8) << "the test level and the seven caves";
}

}  // namespace
