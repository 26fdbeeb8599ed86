#pragma once

#include <cstdint>
#include <string>

namespace bc {

class Mixer;

using SourceId = std::uint32_t;  // 0 is never a valid source

// Where mixed sound goes. A device pulls stereo float frames from the mixer at its own rate; the
// mixer tells it about plays and stops (on the main thread), which the null device records.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Begin pulling from the mixer. False means no sound will be heard; the game goes on silent.
    virtual bool open(Mixer& mixer) = 0;
    // Stop pulling; the mixer may be destroyed afterwards.
    virtual void close() = 0;
    virtual int sampleRate() const = 0;
    // Called by the owner once per frame on the main thread.
    virtual void update() {}

    virtual void onPlay(SourceId source, const std::string& clipName, float volume, bool loop) {}
    virtual void onStop(SourceId source, const std::string& clipName) {}
};

}  // namespace bc
