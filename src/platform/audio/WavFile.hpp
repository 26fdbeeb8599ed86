#pragma once

#include <string>

#include "platform/audio/AudioClip.hpp"

namespace bc {

// 16-bit PCM WAV output, for listening to and measuring our synthesized clips.
class WavFile {
  public:
    static bool write(const std::string& path, const AudioClip& clip);
};

}  // namespace bc
