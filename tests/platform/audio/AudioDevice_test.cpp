/*
 * Checks the sound output against SDL's driver choice: once with the dummy driver, which takes
 * samples in real time without a sound card, and once with a driver that does not exist. The
 * driver is picked through an environment variable that SDL reads when audio starts, so it has to
 * be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SdlAudioDevice.hpp"

namespace bc {
namespace {

// Sets the variable for one scope and puts the former state back, keeping "was not set" apart from
// "was set to nothing" through m_had.
class ScopedDriver {
  public:
    explicit ScopedDriver(const char* name) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied now, since setenv below may invalidate the pointer.
        if (old) m_old = old;
        m_had = old != nullptr;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedDriver() {
        if (m_had)
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::string m_old;
    bool m_had = false;
};

ClipPtr shortClip() {
    return AudioClip::create("tick", 48000, 1, std::vector<float>(480, 0.25f));
}

TEST(SdlAudioDeviceTest, DummyDriverPullsFromTheMixerInRealTime) {
    ScopedDriver driver("dummy");
    // Declared before the device, so it is destroyed after the device that pulls from it.
    Mixer mixer;
    SdlAudioDevice device;
    ASSERT_TRUE(device.open(mixer));
    EXPECT_GT(mixer.sampleRate(), 0);
    SourceId s = mixer.createSource();
    mixer.setClip(s, shortClip());  // 10 ms
    mixer.play(s);
    // The callback thread must consume the clip; allow a generous bound for a loaded machine.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.isAudible(s) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer.isAudible(s));
    device.close();
}

TEST(SdlAudioDeviceTest, MissingDriverFailsQuietlyAndTheSystemGoesOnSilent) {
    ScopedDriver driver("no_such_driver");
    EXPECT_FALSE(AudioSystem::startSdl());
    NullAudioDevice* fallback = AudioSystem::nullDevice();
    ASSERT_NE(fallback, nullptr);
    // Sources still work on the fallback and one-shots end as real time passes.
    Mixer& mixer = AudioSystem::mixer();
    SourceId s = mixer.createSource();
    mixer.setClip(s, shortClip());
    mixer.play(s);
    EXPECT_EQ(fallback->played(), std::vector<std::string>{"tick"});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.isAudible(s) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // No callback thread serves the fallback, so the test has to drive it: each update lets
        // the sound move on by the real time that has passed.
        AudioSystem::update();
    }
    EXPECT_FALSE(mixer.isAudible(s));
    // AudioSystem outlives the test, so the source is removed by hand and a null device is set up
    // again for whatever runs next.
    mixer.destroySource(s);
    AudioSystem::useNullDevice();
}

}  // namespace
}  // namespace bc
