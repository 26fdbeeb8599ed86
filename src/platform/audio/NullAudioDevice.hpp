#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace bc {

// A device that plays nothing: it records plays and stops, and hands out mixed samples on demand
// so that tests can check levels. In real-time mode (in place of a sound card that would not open)
// update() pulls and discards as many frames as wall-clock time allows, so one-shot sounds still end.
class NullAudioDevice : public AudioDevice {
  public:
    struct Event {
        enum class Kind { Play, Stop };
        Kind kind;
        SourceId source;
        std::string clipName;
        float volume = 0.0f;  // at play
        bool loop = false;    // at play
    };

    explicit NullAudioDevice(int sampleRate = 48000, bool realTime = false);

    bool open(Mixer& mixer) override;
    void close() override;
    int sampleRate() const override { return m_sampleRate; }
    void update() override;

    void onPlay(SourceId source, const std::string& clipName, float volume, bool loop) override;
    void onStop(SourceId source, const std::string& clipName) override;

    // Mixes `frames` stereo frames now (interleaved L, R). Empty when not open.
    std::vector<float> pull(int frames);
    std::vector<float> pullSeconds(double seconds);
    // Mixes and discards `seconds` of sound, carrying the fraction of a frame over, so sounds can be
    // played on in steps of game time at a pace that does not depend on the machine.
    void advance(double seconds);

    // The most recent events, oldest first (older ones are dropped so long headless runs stay small).
    const std::deque<Event>& events() const { return m_events; }
    // Clip names of the plays, in order.
    std::vector<std::string> played() const;
    std::vector<std::string> stopped() const;
    void clearEvents() { m_events.clear(); }

  private:
    void record(Event e);

    int m_sampleRate;
    bool m_realTime;
    Mixer* m_mixer = nullptr;
    double m_advanceCarry = 0.0;
    std::deque<Event> m_events;
    std::chrono::steady_clock::time_point m_last;
};

}  // namespace bc
