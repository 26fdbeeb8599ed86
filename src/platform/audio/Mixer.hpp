#pragma once

#include <mutex>
#include <unordered_map>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/ClipReader.hpp"
#include "platform/audio/Limiter.hpp"

namespace bc {

// Plays clips on sources and sums them into stereo frames. What is heard runs in real time at the
// device's pace (it never follows the game's time scale). What the game is told (isPlaying) follows
// a clock of its own that the frame loop moves on by each frame's length, so the game runs the same
// whatever the device's thread does: in a window, headless, on a slow or loaded machine. Every call
// is thread safe: the main thread changes sources while the device's thread calls mix().
class Mixer {
  public:
    explicit Mixer(int sampleRate = 48000);

    void setSampleRate(int sampleRate);
    int sampleRate() const;

    SourceId createSource();
    void destroySource(SourceId id);
    bool hasSource(SourceId id) const;
    int sourceCount() const;

    // Setting a clip stops the source and rewinds it, as a new clip starts from its beginning.
    void setClip(SourceId id, ClipPtr clip);
    ClipPtr clip(SourceId id) const;
    void setLoop(SourceId id, bool loop);
    bool loop(SourceId id) const;
    // Clamped to [0, 1]; NaN counts as 0. A change while playing glides over a few milliseconds.
    void setVolume(SourceId id, float volume);
    float volume(SourceId id) const;

    // Starts the clip from its beginning (again, if it was playing). Without a clip nothing plays.
    void play(SourceId id);
    void stop(SourceId id);
    // On the game's clock: from play until the clip's length has passed on it (a looping clip until
    // stopped). A clip still being rendered is waited for here, as its length decides the answer.
    bool isPlaying(SourceId id) const;
    // Whether the device is still mixing the source (real time; for tests, not for game logic).
    bool isAudible(SourceId id) const;

    // The game's clock, moved on once per frame by the frame's unscaled length.
    void advanceClock(double seconds);
    // Back to 0, as at the start of the process (a new game in the same process must time its
    // sounds exactly as a fresh start does); sources under way keep how long they have played.
    void restartClock();
    double clock() const;

    // Whether mixing a clip whose samples are still being rendered (or a streamed clip's next
    // block) waits for them (a device that plays in game time, so sounds keep their timing on any
    // machine) or plays silence until they are there (a sound card, which cannot wait).
    void setWaitsForClips(bool wait);

    // Paused, it mixes silence and every source keeps its place, to go on from there when resumed
    // (the game out of sight). Sources may still be changed meanwhile.
    void setPaused(bool paused);
    bool paused() const;

    // Receives play and stop notices; may be null. Not owned.
    void setObserver(AudioDevice* observer);

    // Writes `frames` interleaved stereo frames (overwrites `out`): the sum of the sources through
    // the master bus's limiter, always inside (-1, 1).
    void mix(float* out, int frames);

  private:
    struct Source {
        ClipPtr clip;
        bool loop = false;
        bool playing = false;
        float volume = 1.0f;
        float appliedVolume = 1.0f;  // what the last mixed frame used; glides towards volume
        double position = 0.0;       // in clip frames
        ClipReader reader;           // where the samples at `position` come from
        bool fresh = false;          // played, but no frame mixed yet: volume changes apply at once
        // The game's view: started on the game's clock at startTime and not stopped since.
        bool started = false;
        double startTime = 0.0;
    };
    // What isPlaying needs of a source, copied under the lock so that waiting for a clip's length
    // never holds up the device's thread.
    struct GameView {
        ClipPtr clip;
        bool started = false;
        bool loop = false;
        double elapsed = 0.0;
        bool playing() const;
    };

    Source* find(SourceId id);
    const Source* find(SourceId id) const;
    void mixSource(Source& s, float* out, int frames);
    GameView view(SourceId id) const;

    mutable std::mutex m_mutex;
    std::unordered_map<SourceId, Source> m_sources;
    SourceId m_nextId = 1;
    int m_sampleRate;
    double m_clock = 0.0;
    bool m_waitsForClips = true;
    bool m_paused = false;
    AudioDevice* m_observer = nullptr;
    Limiter m_limiter;
};

}  // namespace bc
