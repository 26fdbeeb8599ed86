#pragma once

#include <cstdint>

#include "platform/audio/AudioDevice.hpp"

namespace bc {

// The sound card through SDL's audio callback: 48 kHz stereo float (SDL converts if the hardware
// differs, and may pick another rate, which the mixer then follows).
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Fails (one log line, false) when SDL has no audio driver or device, as on CI and servers.
    bool open(Mixer& mixer) override;
    void close() override;
    int sampleRate() const override { return m_sampleRate; }
    bool isOpen() const { return m_device != 0; }

  private:
    static void callback(void* userdata, std::uint8_t* stream, int len);

    std::uint32_t m_device = 0;
    int m_sampleRate = 48000;
    bool m_initedSubsystem = false;
    Mixer* m_mixer = nullptr;
};

}  // namespace bc
