/*
 * Turns already parsed JSON into the definitions the synthesizer works from. Both entry points
 * start from a default-built definition and let `field` overwrite what the JSON supplies, so
 * absent or wrongly typed keys leave defaults behind, and ranges are clamped only after reading.
 * Sounds and scores share `parseVoice`; score notes also pass through `parsePitches`, which hands
 * text to `Synth::parsePitch`. Bad input is logged, skipped or replaced by a default rather than
 * ending the parse, and `where` is carried along only to label log messages.
 */
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/Synth.hpp"

namespace bc {

namespace {

using nlohmann::json;

// Reads an optional field into `out`, keeping the default (and logging) on a wrong type.
template <typename T>
void field(const json& j, const char* key, T& out, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    bool ok;
    // Chosen at compile time from the target's type. Anything that is neither bool nor string is
    // treated as a number, and JSON true or false does not pass as one.
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = it->is_string();
    } else {
        // Integers and fractions both pass, and get<T>() converts: 2.7 read into an int field
        // becomes 2.
        ok = it->is_number();
    }
    if (!ok) {
        audioLog("audio: %s: field '%s' has the wrong type; using the default", where.c_str(), key);
        return;
    }
    out = it->get<T>();
}

SynthWave parseWave(const json& j, const std::string& where) {
    // Preset so that an absent or wrongly typed "wave" ends as sine without also logging an
    // unknown wave. The names match case-sensitively.
    std::string name = "sine";
    field(j, "wave", name, where);
    if (name == "sine") return SynthWave::Sine;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "square") return SynthWave::Square;
    if (name == "saw") return SynthWave::Saw;
    if (name == "noise") return SynthWave::Noise;
    audioLog("audio: %s: unknown wave '%s'; using sine", where.c_str(), name.c_str());
    return SynthWave::Sine;
}

SynthVoiceDef parseVoice(const json& j, const std::string& where) {
    SynthVoiceDef v;
    if (!j.is_object()) {
        audioLog("audio: %s: a voice must be an object", where.c_str());
        // The caller still receives a default voice, so a non-object entry in a track's "voices"
        // keeps its place in the list. Layers never get here, because parseSound skips non-objects
        // first.
        return v;
    }
    v.wave = parseWave(j, where);
    field(j, "gain", v.gain, where);
    field(j, "freq", v.freq, where);
    field(j, "freqEnd", v.freqEnd, where);
    field(j, "sweep", v.sweep, where);
    field(j, "fixedPitch", v.fixedPitch, where);
    field(j, "duration", v.duration, where);
    field(j, "pulseWidth", v.pulseWidth, where);
    field(j, "unison", v.unison, where);
    field(j, "detune", v.detune, where);
    field(j, "vibratoRate", v.vibratoRate, where);
    field(j, "vibratoDepth", v.vibratoDepth, where);
    field(j, "drive", v.drive, where);
    field(j, "pan", v.pan, where);
    // synthesise divides freqEnd by freq and takes a power of the result, so freq must be above
    // zero.
    if (v.freq <= 0.0f) v.freq = 440.0f;
    if (auto e = j.find("envelope"); e != j.end() && e->is_object()) {
        field(*e, "attack", v.envelope.attack, where);
        field(*e, "decay", v.envelope.decay, where);
        field(*e, "sustain", v.envelope.sustain, where);
        field(*e, "release", v.envelope.release, where);
    }
    if (auto f = j.find("filter"); f != j.end() && f->is_object()) {
        // An unknown kind is logged and leaves the filter's default kind, while the remaining
        // filter fields are still read.
        std::string kind = "none";
        field(*f, "kind", kind, where);
        if (kind == "lowpass")
            v.filter.kind = SynthFilterKind::LowPass;
        else if (kind == "highpass")
            v.filter.kind = SynthFilterKind::HighPass;
        else if (kind == "bandpass")
            v.filter.kind = SynthFilterKind::BandPass;
        else if (kind != "none")
            audioLog("audio: %s: unknown filter '%s'; no filter", where.c_str(), kind.c_str());
        field(*f, "from", v.filter.from, where);
        // Has to sit between the two reads: "to" then defaults to "from", giving a steady cutoff.
        // With "from" 800 and no "to", both ends are 800 and the sweep ratio is 1.
        v.filter.to = v.filter.from;
        field(*f, "to", v.filter.to, where);
        field(*f, "time", v.filter.time, where);
        field(*f, "q", v.filter.q, where);
    }
    return v;
}

// Accepts a single pitch or an array forming a chord. Invalid entries are logged and left out
// while the others stay: ["C4", "x", "G4"] gives 60 and 67. The result is empty if nothing was
// valid.
std::vector<int> parsePitches(const json& j, const std::string& where) {
    std::vector<int> out;
    auto one = [&](const json& p) {
        // Stays -1 for null, objects and nested arrays, so they fail the range check below just as
        // unreadable text does.
        int midi = -1;
        if (p.is_number()) midi = p.get<int>();
        if (p.is_string()) midi = Synth::parsePitch(p.get<std::string>());
        if (midi < 0 || midi > 127)
            audioLog("audio: %s: '%s' is not a note", where.c_str(), p.dump().c_str());
        else
            out.push_back(midi);
    };
    if (j.is_array())
        for (const json& p : j) one(p);
    else
        one(j);
    return out;
}

}  // namespace

// Reads a letter, at most one accidental and a required octave, and returns 0 to 127 or -1. "A4"
// is (4 + 1) * 12 + 9 = 69, "Bb3" is 48 + 11 - 1 = 58 and "C-1" is 0.
int Synth::parsePitch(const std::string& text) {
    if (text.empty()) return -1;
    // Semitones are counted from C because the octave number changes there: B3 is 59 and C4 is 60.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = semis[letter - 'A'];
    std::size_t i = 1;
    // Only a lowercase b is a flat, while the note letter may be either case, so "bb3" reads as B
    // flat. The accidental may cross the octave: "Cb4" is 59.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semitone += text[i++] == '#' ? 1 : -1;
    if (i >= text.size()) return -1;
    int octave = 0;
    bool negative = text[i] == '-';
    if (negative) ++i;
    if (i >= text.size()) return -1;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        octave = octave * 10 + (text[i] - '0');
        // Stops long digit strings before the int can overflow. Octave 10 gets past here, but even
        // C10 is 132 and fails the final range check.
        if (octave > 10) return -1;
    }
    if (negative) octave = -octave;
    int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

SynthSoundDef Synth::parseSound(const json& j, const std::string& where) {
    SynthSoundDef def;
    if (!j.is_object()) {
        audioLog("audio: %s: a sound must be a JSON object", where.c_str());
        return def;
    }
    field(j, "sampleRate", def.sampleRate, where);
    field(j, "channels", def.channels, where);
    field(j, "seed", def.seed, where);
    field(j, "peak", def.peak, where);
    field(j, "length", def.length, where);
    field(j, "loop", def.loop, where);
    if (auto layers = j.find("layers"); layers != j.end() && layers->is_array()) {
        for (const json& l : *layers) {
            if (!l.is_object()) continue;
            SynthLayerDef layer;
            // A layer and its voice share one JSON object, so "duration" is read twice, once into
            // the voice and once into the layer.
            layer.voice = parseVoice(l, where);
            field(l, "start", layer.start, where);
            field(l, "duration", layer.duration, where);
            field(l, "repeat", layer.repeat, where);
            field(l, "interval", layer.interval, where);
            field(l, "gainJitter", layer.gainJitter, where);
            field(l, "pitchJitter", layer.pitchJitter, where);
            field(l, "timeJitter", layer.timeJitter, where);
            // Bounds keep a hostile file from asking for hours of audio.
            layer.repeat = std::clamp(layer.repeat, 1, 256);
            layer.duration = std::clamp(layer.duration, 0.0f, 30.0f);
            layer.start = std::clamp(layer.start, 0.0f, 30.0f);
            def.layers.push_back(layer);
        }
    }
    def.length = std::clamp(def.length, 0.0f, 60.0f);
    return def;
}

SynthScoreDef Synth::parseScore(const json& j, const std::string& where) {
    SynthScoreDef def;
    if (!j.is_object()) {
        audioLog("audio: %s: a score must be a JSON object", where.c_str());
        return def;
    }
    field(j, "sampleRate", def.sampleRate, where);
    field(j, "seed", def.seed, where);
    field(j, "peak", def.peak, where);
    field(j, "bpm", def.bpm, where);
    field(j, "beatsPerBar", def.beatsPerBar, where);
    field(j, "bars", def.bars, where);
    // Applied whether or not the keys were present. A bpm of 0 becomes 20, and the other two
    // limits cap a score at 16 * 128 = 2048 beats.
    def.bpm = std::clamp(def.bpm, 20.0f, 400.0f);
    def.beatsPerBar = std::clamp(def.beatsPerBar, 1, 16);
    def.bars = std::clamp(def.bars, 1, 128);
    if (auto tracks = j.find("tracks"); tracks != j.end() && tracks->is_array()) {
        for (const json& t : *tracks) {
            if (!t.is_object()) continue;
            SynthTrackDef track;
            // Read before the voices and notes so that their log messages can include the track's
            // name.
            field(t, "name", track.name, where);
            field(t, "gain", track.gain, where);
            field(t, "pan", track.pan, where);
            field(t, "repeatBars", track.repeatBars, where);
            if (auto voices = t.find("voices"); voices != t.end() && voices->is_array())
                for (const json& v : *voices)
                    track.voices.push_back(parseVoice(v, where + " track " + track.name));
            if (auto notes = t.find("notes"); notes != t.end() && notes->is_array()) {
                for (const json& n : *notes) {
                    // [beat, length, pitch or chord, velocity?]
                    if (!n.is_array() || n.size() < 2 || !n[0].is_number() || !n[1].is_number()) {
                        audioLog("audio: %s track %s: a note is [beat, length, pitch]", where.c_str(),
                                 track.name.c_str());
                        continue;
                    }
                    SynthNoteDef note;
                    note.beat = n[0].get<float>();
                    note.length = n[1].get<float>();
                    // A missing or null pitch leaves the note's default pitches. Null also holds
                    // the place when only a velocity is wanted, as in [0, 1, null, 0.5].
                    if (n.size() > 2 && !n[2].is_null()) note.pitches = parsePitches(n[2], where);
                    if (n.size() > 3 && n[3].is_number()) note.velocity = n[3].get<float>();
                    // Dropped without a log line, although parsePitches may already have logged
                    // about its pitch.
                    if (note.beat < 0.0f || note.length <= 0.0f) continue;
                    note.length = std::min(note.length, 64.0f);
                    track.notes.push_back(note);
                }
            }
            def.tracks.push_back(std::move(track));
        }
    }
    return def;
}

}  // namespace bc
