/*
 * Keeps one process-wide mixer together with the device that pulls from it, and swaps devices
 * under a mixer whose sources stay. Asking for the mixer or the device first puts a null device in
 * place if there is none, while update, the game clock and shutdown work without creating one.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/SdlAudioDevice.hpp"

namespace bc {

namespace {

struct State {
    Mixer mixer;
    // Declared after the mixer, so at process exit it is destroyed first, while the mixer it
    // refers to still exists.
    std::unique_ptr<AudioDevice> device;
};

State& state() {
    static State s;
    return s;
}

void install(std::unique_ptr<AudioDevice> device) {
    State& s = state();
    if (s.device) {
        s.mixer.setObserver(nullptr);
        s.device->close();
    }
    s.device = std::move(device);
    s.mixer.setObserver(s.device.get());
}

void ensureDevice() {
    if (!state().device) {
        auto null = std::make_unique<NullAudioDevice>();
        null->open(state().mixer);
        install(std::move(null));
    }
}

}  // namespace

Mixer& AudioSystem::mixer() {
    ensureDevice();
    return state().mixer;
}

AudioDevice& AudioSystem::device() {
    ensureDevice();
    return *state().device;
}

NullAudioDevice* AudioSystem::nullDevice() {
    ensureDevice();
    return dynamic_cast<NullAudioDevice*>(state().device.get());
}

bool AudioSystem::useDevice(std::unique_ptr<AudioDevice> device) {
    State& s = state();
    // The old device goes before the new one opens, so two never pull from the mixer at once. The
    // observer is cleared first because the mixer keeps only a raw pointer.
    if (s.device) {
        s.mixer.setObserver(nullptr);
        s.device->close();
        s.device.reset();
    }
    // Installed only once open, so a device that fails never becomes the observer.
    if (device && device->open(s.mixer)) {
        install(std::move(device));
        return true;
    }
    auto null = std::make_unique<NullAudioDevice>(48000, true);
    null->open(s.mixer);
    install(std::move(null));
    return false;
}

bool AudioSystem::startSdl() {
    return useDevice(std::make_unique<SdlAudioDevice>());
}

NullAudioDevice& AudioSystem::useNullDevice(bool realTime) {
    auto null = std::make_unique<NullAudioDevice>(48000, realTime);
    NullAudioDevice& ref = *null;
    useDevice(std::move(null));
    return ref;
}

void AudioSystem::update() {
    if (state().device) state().device->update();
}

void AudioSystem::advanceGameClock(double seconds) {
    state().mixer.advanceClock(seconds);
}

void AudioSystem::shutdown() {
    State& s = state();
    if (s.device) {
        s.mixer.setObserver(nullptr);
        s.device->close();
        s.device.reset();
    }
}

}  // namespace bc
