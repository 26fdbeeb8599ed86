/*
 * Keeps a scene object's sound settings in the component and mirrors them to a mixer voice once
 * there is one. Setters store the field first and pass it on only when m_source is set; source()
 * hands the stored fields to the voice it creates, so earlier settings are not lost. The voice
 * lasts until release(), and stopping keeps it for the next play().
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClipCodec.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"

namespace bc {

BC_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::m_clip)
        .field("loop", &AudioSource::m_loop)
        .field("volume", &AudioSource::m_volume)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

namespace {
// NaN fails the comparison and so becomes 0, while 1.5 becomes 1.
float clampVolume(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}
}  // namespace

// A copy (a template instance) plays on its own voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), playOnAwake(o.playOnAwake), m_clip(o.m_clip), m_loop(o.m_loop), m_volume(o.m_volume) {}

AudioSource::~AudioSource() {
    release();
}

SourceId AudioSource::source() {
    // Made on first use, so templates and silent objects cost no mixer voice.
    if (m_source == 0) {
        Mixer& mixer = AudioSystem::mixer();
        m_source = mixer.createSource();
        mixer.setClip(m_source, m_clip);
        mixer.setLoop(m_source, m_loop);
        mixer.setVolume(m_source, m_volume);
    }
    return m_source;
}

void AudioSource::release() {
    if (m_source != 0) {
        AudioSystem::mixer().destroySource(m_source);
        // Back to "no voice", so the destructor's call after onDestroyed() does nothing.
        m_source = 0;
    }
}

void AudioSource::setClip(ClipPtr clip) {
    m_clip = std::move(clip);
    if (m_source) AudioSystem::mixer().setClip(m_source, m_clip);
}

void AudioSource::setLoop(bool loop) {
    m_loop = loop;
    if (m_source) AudioSystem::mixer().setLoop(m_source, loop);
}

void AudioSource::setVolume(float volume) {
    m_volume = clampVolume(volume);
    if (m_source) AudioSystem::mixer().setVolume(m_source, m_volume);
}

void AudioSource::play() {
    if (gameObject().isTemplate() || !isActiveAndEnabled()) return;
    AudioSystem::mixer().play(source());
}

void AudioSource::stop() {
    if (m_source) AudioSystem::mixer().stop(m_source);
}

bool AudioSource::isPlaying() const {
    return m_source && AudioSystem::mixer().isPlaying(m_source);
}

void AudioSource::onCreated() {
    // Scene data writes m_volume without going through setVolume(), so its range is enforced here,
    // before play() can copy it to a voice.
    m_volume = clampVolume(m_volume);
    if (playOnAwake) play();
}

void AudioSource::onDisabled() {
    // Mixer::stop() notifies the observer even for an idle source, so the check avoids a needless
    // stop notice.
    if (isPlaying()) stop();
}

void AudioSource::onDestroyed() {
    release();
}

}  // namespace bc
