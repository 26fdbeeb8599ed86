#pragma once

#include <memory>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/NullAudioDevice.hpp"

namespace bc {

// The process-wide mixer and the device it plays on. Until a device is chosen, a null device
// (samples pulled on demand) is used, which is what tests want.
class AudioSystem {
  public:
    static Mixer& mixer();
    static AudioDevice& device();
    // The current device when it is a null device, else null.
    static NullAudioDevice* nullDevice();

    // Opens `device` on the mixer. If it cannot open, a real-time null device takes its place,
    // so the game runs on silently. Returns whether `device` itself opened.
    static bool useDevice(std::unique_ptr<AudioDevice> device);
    // The sound card through SDL (with the real-time null device as the fallback).
    static bool startSdl();
    // A fresh null device; realTime as in NullAudioDevice.
    static NullAudioDevice& useNullDevice(bool realTime = false);

    // Once per frame on the main thread.
    static void update();
    // Once per game frame, in a window as headless: moves the game's clock of what is playing on
    // by the frame's unscaled length (the sound heard keeps its own, real-time pace).
    static void advanceGameClock(double seconds);
    // Closes the device; the mixer and its sources stay.
    static void shutdown();
};

}  // namespace bc
