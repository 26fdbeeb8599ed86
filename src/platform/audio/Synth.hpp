#pragma once

#include <atomic>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SynthDef.hpp"

namespace bc {

// Renders parameter sets to clips. The output has no DC offset and is normalised to the set's
// peak, so every clip stays below full scale.
class Synth {
  public:
    static ClipPtr renderSound(const SynthSoundDef& def);
    // Null when `cancel` turns true before it is done (the game is closing).
    static ClipPtr renderScore(const SynthScoreDef& def, const std::atomic<bool>* cancel = nullptr);

    // From JSON. Missing fields take the struct defaults; a wrong type or an unknown enum value
    // logs one line naming `where` and takes the default as well.
    static SynthSoundDef parseSound(const nlohmann::json& j, const std::string& where);
    static SynthScoreDef parseScore(const nlohmann::json& j, const std::string& where);

    // "A4" = 69, "C#3", "Eb2", or a number. -1 when it is not a note.
    static int parsePitch(const std::string& text);
};

}  // namespace bc
