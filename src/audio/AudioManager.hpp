#pragma once

#include <string>
#include <vector>

#include "audio/mAudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// Plays every sound of the game: effects from a pool of up to 8 sources, looping music from a
// growing pool (optionally fading in), and the footstep loop on its own source. One master volume,
// stored under "AUDIO_VOLUME", scales everything. Lives for the whole application.
class AudioManager : public bc::Component {
  public:
    static inline bc::Ref<AudioManager> instance;

    float mVolume = 0.0f;
    std::vector<mAudioClip> mAudioClips_BGM;
    int initNum_BGM = 4;
    std::vector<bc::Ref<bc::AudioSource>> audioObj_BGM;
    float v_foot_pre = 0.0f;
    bc::ClipPtr footClip;
    bc::Ref<bc::AudioSource> footSource;
    std::vector<mAudioClip> mAudioClips;
    int initNum = 4;
    int audioObjNum_MAX = 8;
    std::vector<bc::Ref<bc::AudioSource>> audioObj;
    int audioObjHitIndex = 0;

    void onCreated() override;
    void init();

    // One-shot effect at stored volume x v.
    void Play(const std::string& name, float v);
    // Looping music at stored volume x volume; mode 1 fades in. Returns the source used.
    bc::AudioSource* Play_BGM(const std::string& name, float volume, int mode);
    void Stop_BGM(const std::string& name);
    // Timed routine: steps the source's volume to v (down by 0.02, up by 0.1, every 0.1 s).
    bc::Routine audioVStepChange(bc::Ref<bc::AudioSource> audioSource, float v);
    void Play_FootClip();
    void Stop_FootClip();

    // The property Volume: the master volume.
    float Volume() const { return mVolume; }
    void Volume(float value);
    // Reapplies master volume v to every source, each with its clip's factor.
    void setV(float v);

    // "AUDIO_VOLUME" as stored, clamped to [0, 1] with NaN read as 1: the file is user-editable.
    static float storedVolume();
    // The game's sound names, for tables that scene data left empty.
    static std::vector<std::string> effectNames();
    static std::vector<std::string> musicNames();
    static constexpr const char* footClipName = "Footstep";

  private:
    bc::AudioSource* newSource(const std::string& objectName);
    static mAudioClip* findRecord(std::vector<mAudioClip>& table, const std::string& name);
    void fillMissingTables();
};
