#pragma once

#include <string>
#include <vector>

namespace bc {

// Parameter sets from which sounds and music are rendered (see assets/sounds and assets/music).
// Times are seconds, frequencies Hz, gains linear.

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };
enum class SynthFilterKind { None, LowPass, HighPass, BandPass };

struct SynthEnvelopeDef {
    float attack = 0.005f;
    // Exponential fall towards sustain with this time constant; 0 holds the full level.
    float decay = 0.0f;
    float sustain = 0.0f;
    // Linear fade after the note's duration.
    float release = 0.02f;
};

struct SynthFilterDef {
    SynthFilterKind kind = SynthFilterKind::None;
    float from = 1000.0f;  // cutoff at the start of the note
    float to = 1000.0f;    // cutoff after `time`, exponential in between
    float time = 0.0f;     // 0: the note's duration
    float q = 0.707f;
};

struct SynthVoiceDef {
    SynthWave wave = SynthWave::Sine;
    float gain = 1.0f;
    float freq = 440.0f;
    float freqEnd = 0.0f;     // 0: no sweep
    float sweep = 0.0f;       // sweep time; 0: the note's duration
    bool fixedPitch = false;  // in a score, ignore the note's pitch (drums)
    float duration = 0.0f;    // in a score, overrides the note length when > 0
    float pulseWidth = 0.5f;
    int unison = 1;       // detuned copies, for pads
    float detune = 0.0f;  // spread of the copies, cents
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // cents
    float drive = 0.0f;         // tanh saturation amount; 0 is clean
    float pan = 0.0f;           // -1 left .. 1 right (stereo renders only)
    SynthEnvelopeDef envelope;
    SynthFilterDef filter;
};

// One voice in a sound effect, optionally repeated (footsteps).
struct SynthLayerDef {
    SynthVoiceDef voice;
    float start = 0.0f;
    float duration = 0.1f;
    int repeat = 1;
    float interval = 0.0f;
    // Random variation per repeat: gain fraction, pitch in semitones, start time in seconds.
    float gainJitter = 0.0f;
    float pitchJitter = 0.0f;
    float timeJitter = 0.0f;
};

struct SynthSoundDef {
    std::string name;
    int sampleRate = 48000;
    int channels = 1;
    unsigned seed = 1;
    float peak = 0.8f;    // normalised peak level
    float length = 0.0f;  // 0: until the last layer has faded
    bool loop = false;    // tails wrap to the start so the loop is seamless
    std::vector<SynthLayerDef> layers;
};

struct SynthNoteDef {
    float beat = 0.0f;
    float length = 1.0f;       // beats
    std::vector<int> pitches;  // MIDI note numbers; several make a chord
    float velocity = 1.0f;
};

struct SynthTrackDef {
    std::string name;
    std::vector<SynthVoiceDef> voices;  // all sound together on every note
    float gain = 1.0f;
    float pan = 0.0f;
    int repeatBars = 0;  // the notes form a pattern this many bars long, repeated; 0: no repeat
    std::vector<SynthNoteDef> notes;
};

// A looping piece: its length is exactly `bars` bars, and notes that ring past the end wrap
// around to the beginning.
struct SynthScoreDef {
    std::string name;
    int sampleRate = 48000;
    unsigned seed = 1;
    float peak = 0.8f;
    float bpm = 100.0f;
    int beatsPerBar = 4;
    int bars = 8;
    std::vector<SynthTrackDef> tracks;
};

}  // namespace bc
