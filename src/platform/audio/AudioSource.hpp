#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Component.hpp"

namespace bc {

template <class C>
class TypeBuilder;

// A playing voice on a scene object: clip, loop, volume 0..1, play, stop, isPlaying. Playback is
// real time (the time scale does not touch it); isPlaying counts it in game frames, so the game does
// not depend on the sound device's pace. Deactivating or destroying the object stops it.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    void setClip(ClipPtr clip);
    const ClipPtr& clip() const { return m_clip; }
    void setLoop(bool loop);
    bool loop() const { return m_loop; }
    // Clamped to [0, 1]; NaN counts as 0.
    void setVolume(float volume);
    float volume() const { return m_volume; }

    // Starts the clip from its beginning. Ignored while the object is inactive.
    void play();
    void stop();
    bool isPlaying() const;

    // Scene data may start it when it is created.
    bool playOnAwake = false;

    void onCreated() override;
    void onDisabled() override;
    void onDestroyed() override;

  private:
    // Scene data sets "clip" (a sound name), "loop" and "volume" directly.
    friend void bcDescribe_AudioSource(TypeBuilder<AudioSource>& t);
    SourceId source();
    void release();

    ClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    SourceId m_source = 0;
};

}  // namespace bc
