/*
 * Exercises the audio component on game objects: its settings, its ties to the life of its object,
 * copying and loading from scene fields. A null device takes the place of the sound card, so the
 * tests pull the mixed samples themselves, as interleaved left and right values, and read back
 * which clips were played or stopped. What the component reports as playing follows the game
 * clock, which moves only when advanced.
 */
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace bc {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = &AudioSystem::useNullDevice();
        // 4800 frames at 48000 a second, so 0.1 s at a constant level of 0.5.
        clip = AudioClip::create("tone", 48000, 1, std::vector<float>(4800, 0.5f));
    }
    AudioSource* makeSource(const char* name = "speaker") {
        auto* src = world.createObject(name)->addComponent<AudioSource>();
        src->setClip(clip);
        return src;
    }
    World world;
    NullAudioDevice* device = nullptr;
    ClipPtr clip;
};

TEST_F(AudioSourceTest, PlaysWithItsVolumeAndLoopUntilStopped) {
    AudioSource* src = makeSource();
    src->setVolume(0.5f);
    src->setLoop(true);
    EXPECT_FALSE(src->isPlaying());
    src->play();
    EXPECT_TRUE(src->isPlaying());
    std::vector<float> out = device->pull(9600);  // twice the clip: the loop goes on
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(device->played(), std::vector<std::string>{"tone"});
    EXPECT_EQ(device->stopped(), std::vector<std::string>{"tone"});
}

TEST_F(AudioSourceTest, PlaybackIsRealTimeWhateverTheTimeScale) {
    // A 0.1 s clip at time scale 0.01 still ends after 0.1 s, six frames of 1/60 s.
    AudioSource* src = makeSource();
    // If playback were scaled, the eight frames below would add up to little more than 0.001 s and
    // the clip would still be playing at the end.
    world.time().timeScale = 0.01f;
    src->play();
    for (int frame = 0; frame < 8; ++frame) {
        // After six frames the clock sits right on the clip's end; either answer is fair there.
        if (frame != 6) {
            EXPECT_EQ(src->isPlaying(), frame < 6) << "frame " << frame;
        }
        world.step(1.f / 60.f);
        // The sound clock is advanced apart from the world step, by the unscaled frame length.
        AudioSystem::advanceGameClock(1.0 / 60.0);
    }
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsTheSound) {
    AudioSource* a = makeSource("a");
    AudioSource* b = makeSource("b");
    a->setLoop(true);
    b->setLoop(true);
    a->play();
    b->play();
    a->gameObject().setActive(false);
    EXPECT_FALSE(a->isPlaying());
    // Inactive objects do not play; after reactivation they can again.
    a->play();
    EXPECT_FALSE(a->isPlaying());
    a->gameObject().setActive(true);
    a->play();
    EXPECT_TRUE(a->isPlaying());

    // Counted while b still has its voice, to show that destroying the object gives the voice back
    // and does not merely silence it.
    int voices = AudioSystem::mixer().sourceCount();
    world.destroy(&b->gameObject());
    world.step();
    EXPECT_EQ(AudioSystem::mixer().sourceCount(), voices - 1);
    std::vector<float> out = device->pull(1);
    // Were b still sounding, the two levels of 0.5 would add up to 1.0.
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // only a is left
}

// A copy takes over clip, volume and loop but not the playing state, and stopping the original
// must leave it sounding.
TEST_F(AudioSourceTest, ACopyPlaysOnItsOwnVoiceWithTheSameSettings) {
    AudioSource* original = makeSource("original");
    original->setVolume(0.2f);
    original->setLoop(true);
    original->play();
    GameObject* copyObject = world.instantiate(original->gameObject());
    auto* copy = copyObject->getComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), clip);
    EXPECT_FLOAT_EQ(copy->volume(), 0.2f);
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());
    copy->play();
    original->stop();
    EXPECT_TRUE(copy->isPlaying());
}

// Goes through the registered field readers, as scene loading does, instead of the component's
// setters.
TEST_F(AudioSourceTest, SceneDataNamesTheClipAndCanStartIt) {
    const ComponentType* type = ComponentRegistry::instance().find("AudioSource");
    ASSERT_NE(type, nullptr);
    GameObject* o = world.createObject("music");
    // Inactive while the fields are filled in, so that playOnAwake acts on activation, when clip,
    // loop and volume are all set.
    o->setActive(false);
    auto* src = o->addComponent<AudioSource>();
    std::vector<std::string> errors;
    FieldContext ctx;
    ctx.file = "test";
    ctx.errors = &errors;
    auto set = [&](const char* field, const Json& value) {
        type->findField(field)->read(*src, value, ctx.at(field));
    };
    set("clip", "Button");
    set("loop", true);
    set("volume", 3.0);
    set("playOnAwake", true);
    setLogToStderr(false);
    set("clip", 12);  // wrong type: an error, the clip stays
    setLogToStderr(true);
    EXPECT_EQ(errors.size(), 1u);
    o->setActive(true);
    ASSERT_NE(src->clip(), nullptr);
    EXPECT_EQ(src->clip()->name(), "Button");
    // The 3.0 from the data was limited to the top of the volume range.
    EXPECT_FLOAT_EQ(src->volume(), 1.0f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(type->findField("clip")->write(*src), Json("Button"));
}

}  // namespace
}  // namespace bc
