/*
 * Plays effects, music and a looping footstep sound through audio sources made as children of the
 * manager's object. A play call looks the name up in a clip table, takes a source that is not
 * playing, and gives it the clip and a volume made of the stored value times the caller's. The
 * caller's volume is also kept in the clip's record the first time, so a later volume change can
 * rescale the sources in proportion. Creation has to come first, because it fills the tables and
 * pools that the play calls search.
 */
#include "audio/AudioManager.hpp"

#include <cmath>

#include "platform/audio/AudioClipCodec.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Preferences.hpp"

// In a record, v = 0 means that no volume has been noted yet; the first play call for that name
// fills it in.
void mAudioClip::describe(bc::RecordBuilder<mAudioClip>& b) {
    b.field("audio", &mAudioClip::audio).field("name", &mAudioClip::name).field("v", &mAudioClip::v);
}

BC_COMPONENT(AudioManager) {
    t.field("mVolume", &AudioManager::mVolume)
        .field("mAudioClips_BGM", &AudioManager::mAudioClips_BGM)
        .field("initNum_BGM", &AudioManager::initNum_BGM)
        .field("v_foot_pre", &AudioManager::v_foot_pre)
        .field("footClip", &AudioManager::footClip)
        .field("mAudioClips", &AudioManager::mAudioClips)
        .field("initNum", &AudioManager::initNum)
        .field("audioObjNum_MAX", &AudioManager::audioObjNum_MAX)
        .field("audioObjHitIndex", &AudioManager::audioObjHitIndex)
        // Other managers may play sounds from their created call.
        .createPriority(-100);
}

namespace {
constexpr const char* kVolumeKey = "AUDIO_VOLUME";
}

std::vector<std::string> AudioManager::effectNames() {
    return {"Button",     "BombClickGround1", "BombClickGround2", "BombClickGround3", "BombSound1",
            "BombSound2", "BombSound3",       "BombSound4",       "BombSound5"};
}

std::vector<std::string> AudioManager::musicNames() {
    return {"MenuBGM1", "GameBGM_F", "GameBGM_B"};
}

// The NaN test has to come before the clamp, since comparisons with NaN are false and clamp would
// pass it through. A missing key reads as 0, while init writes 1 when the manager is created.
float AudioManager::storedVolume() {
    float v = bc::Preferences::shared().getFloat(kVolumeKey, 0.0f);
    if (std::isnan(v)) return 1.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

void AudioManager::onCreated() {
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
    init();
}

// The two tables and the foot clip are checked separately, so scene data that gives only one of
// them keeps it and gets the rest filled in.
void AudioManager::fillMissingTables() {
    // The tables are scene data; a manager made without them gets the game's own sounds.
    bool effects = mAudioClips.empty(), music = mAudioClips_BGM.empty(), foot = !footClip;
    if (!effects && !music && !foot) return;
    // The clips are rendered in the background; music starts playing once its samples are there.
    bc::SoundBank& bank = bc::SoundBank::shared();
    if (effects)
        for (const std::string& n : effectNames()) mAudioClips.push_back({bank.clip(n), n, 0.0f});
    if (music)
        for (const std::string& n : musicNames()) mAudioClips_BGM.push_back({bank.clip(n), n, 0.0f});
    if (foot) footClip = bank.clip(footClipName);
}

void AudioManager::init() {
    bc::Preferences::shared().setFloat(kVolumeKey, 1.0f);
    fillMissingTables();
    if (mVolume != 1.0f) setV(1.0f);
    mVolume = 1.0f;
    // These counts are only the starting sizes. Play adds effect sources up to audioObjNum_MAX,
    // and Play_BGM adds music sources with no upper limit.
    for (int i = 0; i < initNum; ++i) audioObj.push_back(newSource("GameObject"));
    for (int i = 0; i < initNum_BGM; ++i) audioObj_BGM.push_back(newSource("GameObject_BGM"));
}

bc::AudioSource* AudioManager::newSource(const std::string& objectName) {
    bc::GameObject* child = world().createObject(objectName, &gameObject());
    return child->addComponent<bc::AudioSource>();
}

// Returns the first record with that name, or null. The pointer goes into the vector, so it must
// not be kept across a change of the table.
mAudioClip* AudioManager::findRecord(std::vector<mAudioClip>& table, const std::string& name) {
    for (mAudioClip& r : table)
        if (r.name == name) return &r;
    return nullptr;
}

// Looks for an idle source first, then adds one while the pool is below its maximum, and at the
// limit takes over one that is still playing.
void AudioManager::Play(const std::string& name, float v) {
    mAudioClip* record = findRecord(mAudioClips, name);
    // Only the first volume is noted; later calls with another v change the source below but not
    // the record that setV scales by.
    if (record && record->v == 0.0f) record->v = v;

    bc::AudioSource* source = nullptr;
    for (const auto& s : audioObj) {
        if (s && !s->isPlaying()) {
            source = s.get();
            break;
        }
    }
    if (!source) {
        if (static_cast<int>(audioObj.size()) < audioObjNum_MAX) {
            source = newSource("GameObject");
            audioObj.push_back(source);
        } else if (!audioObj.empty()) {
            // A stored index from scene data may lie outside the pool.
            const int count = static_cast<int>(audioObj.size());
            if (audioObjHitIndex < 0 || audioObjHitIndex >= count) audioObjHitIndex = 0;
            source = audioObj[audioObjHitIndex].get();
            // Takes sources in turn, so the same one is not cut off each time: with 3 sources,
            // index 2 is used and the next is 0.
            audioObjHitIndex = (audioObjHitIndex + 1) % count;
        }
    }
    if (!source) return;
    // A source is taken even for an unknown name; its clip is then set to null, so it does not
    // keep the sound it had before.
    source->setClip(record ? record->audio : nullptr);
    source->setLoop(false);
    source->setVolume(storedVolume() * v);
    source->play();
}

// Unlike effects, music never takes over a busy source, so several tracks can overlap. Mode 1
// fades the track in, other modes start at full target volume, and the source is returned to the
// caller.
bc::AudioSource* AudioManager::Play_BGM(const std::string& name, float volume, int mode) {
    mAudioClip* record = findRecord(mAudioClips_BGM, name);
    if (record && record->v == 0.0f) record->v = volume;

    bc::AudioSource* source = nullptr;
    for (const auto& s : audioObj_BGM) {
        if (s && !s->isPlaying()) {
            source = s.get();
            break;
        }
    }
    if (!source) {
        source = newSource("GameObject_BGM");
        audioObj_BGM.push_back(source);
    }
    const float target = storedVolume() * volume;
    source->setClip(record ? record->audio : nullptr);
    source->setLoop(true);
    source->setVolume(target);
    source->play();
    if (mode == 1) {
        // Silence is the starting point the routine needs, because it compares the current volume
        // with the target to choose its direction.
        source->setVolume(0.0f);
        startRoutine(audioVStepChange(source, target));
    }
    return source;
}

bc::Routine AudioManager::audioVStepChange(bc::Ref<bc::AudioSource> audioSource, float v) {
    // Sources hold volumes in [0, 1]; an unreachable target would keep the routine stepping forever.
    v = std::clamp(v, 0.0f, 1.0f);
    if (!audioSource) co_return;
    if (audioSource->volume() > v) {
        while (true) {
            // Checked again after each wait, as the source may have been destroyed in between.
            if (!audioSource) co_return;
            if (!(audioSource->volume() > v)) {
                audioSource->setVolume(v);
                co_return;
            }
            audioSource->setVolume(audioSource->volume() - 0.02f);
            co_await bc::WaitForSeconds{0.1f};
        }
    } else if (audioSource->volume() < v) {
        while (true) {
            if (!audioSource) co_return;
            // The last step may overshoot and is then corrected: from 0 to a target of 0.25 the
            // volumes are 0.1, 0.2, 0.3 and finally 0.25.
            if (!(audioSource->volume() < v)) {
                audioSource->setVolume(v);
                co_return;
            }
            audioSource->setVolume(audioSource->volume() + 0.1f);
            co_await bc::WaitForSeconds{0.1f};
        }
    }
}

void AudioManager::Stop_BGM(const std::string& name) {
    mAudioClip* record = findRecord(mAudioClips_BGM, name);
    // Nothing to stop without a record, a clip or a source playing it.
    if (!record || !record->audio) return;
    // Clips are matched by name, and only the first playing source that matches is stopped, so a
    // track started twice needs two calls.
    for (const auto& s : audioObj_BGM) {
        if (s && s->isPlaying() && s->clip() && s->clip()->name() == record->audio->name()) {
            bc::logInfo("Stop_BGM " + record->audio->name() + " on " + s->gameObject().name());
            s->setVolume(0.0f);
            s->stop();
            return;
        }
    }
}

// The source is made on the first call and kept apart from the effect pool, so Play cannot take it
// over. Calling this while the loop is playing changes nothing.
void AudioManager::Play_FootClip() {
    if (!footSource) {
        bc::AudioSource* s = newSource("GameObject");
        s->setLoop(true);
        s->setClip(footClip);
        s->setVolume(storedVolume() * 0.8f);
        // Kept so that setV can scale the footsteps by the same 0.8 later.
        v_foot_pre = 0.8f;
        footSource = s;
    }
    if (!footSource->isPlaying()) footSource->play();
}

void AudioManager::Stop_FootClip() {
    // Called every frame the player stands still; only a playing loop has anything to stop.
    if (footSource && footSource->isPlaying()) footSource->stop();
}

void AudioManager::Volume(float value) {
    if (value != mVolume) setV(value);
    mVolume = value;
}

// Sets the volume of the pooled sources to v times the volume noted in the record of their clip.
// With 0.5 noted and v = 0.4 a source gets 0.2; a source whose clip is in no record gets v itself.
void AudioManager::setV(float v) {
    auto apply = [v](const std::vector<bc::Ref<bc::AudioSource>>& pool,
                     const std::vector<mAudioClip>& table) {
        for (const auto& s : pool) {
            if (!s) continue;
            float factor = 1.0f;
            for (const mAudioClip& r : table) {
                if (s->clip() && r.audio == s->clip()) {
                    factor = r.v;
                    break;
                }
            }
            s->setVolume(factor * v);
        }
    };
    apply(audioObj, mAudioClips);
    apply(audioObj_BGM, mAudioClips_BGM);
    if (footSource) footSource->setVolume(v_foot_pre * v);
}
