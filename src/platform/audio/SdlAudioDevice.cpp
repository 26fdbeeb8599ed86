/*
 * Opens an SDL audio device and lets SDL's audio thread pull sound from the mixer through
 * callback(). open() starts with close(), so it can be called again, and a failure part way is
 * undone by the same close(), which releases only what was acquired.
 */
#include "platform/audio/SdlAudioDevice.hpp"

#include <SDL.h>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/Mixer.hpp"

namespace bc {

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(Mixer& mixer) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audioLog("audio: no audio driver (%s); sound is off", SDL_GetError());
        return false;
    }
    m_initedSubsystem = true;
    m_mixer = &mixer;

    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; callback() relies on getting two channels of
    // floats.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        audioLog("audio: cannot open an audio device (%s); sound is off", SDL_GetError());
        close();
        return false;
    }
    m_sampleRate = have.freq;
    mixer.setSampleRate(m_sampleRate);
    mixer.setWaitsForClips(false);
    // SDL opens devices paused, so the mixer has its rate and mode before the first callback runs.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (m_device != 0) {
        // Closing waits for a running callback, so the mixer is not touched afterwards.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_initedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_initedSubsystem = false;
    }
    m_mixer = nullptr;
}

void SdlAudioDevice::callback(void* userdata, std::uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    // `len` is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    int frames = len / static_cast<int>(2 * sizeof(float));
    if (self->m_mixer) {
        self->m_mixer->mix(out, frames);
    } else {
        SDL_memset(stream, 0, static_cast<std::size_t>(len));
    }
}

}  // namespace bc
