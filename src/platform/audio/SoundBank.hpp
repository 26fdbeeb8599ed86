#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace bc {

// Our synthesized clips by name: "sounds/<name>.json" holds a sound's parameters and
// "music/<name>.json" a score, both under the asset folder. Each clip is rendered once, on first
// request or by preload(), and shared from then on.
class SoundBank {
  public:
    explicit SoundBank(std::string assetDir);
    // The bank over the game's asset folder (as it was at first use).
    static SoundBank& shared();

    // Null (with one log line per name) when there is no such sound or music.
    ClipPtr clip(const std::string& name);
    // Renders the named clips in parallel; the slow part of loading is the music.
    void preload(const std::vector<std::string>& names);
    // Every sound and music name found in the asset folder, sorted.
    std::vector<std::string> names() const;

    static ClipPtr renderFile(const std::string& path, const std::string& name, bool isScore);

  private:
    ClipPtr load(const std::string& name);

    std::string m_assetDir;
    std::mutex m_mutex;
    std::map<std::string, ClipPtr> m_cache;  // a null entry remembers a missing name
};

}  // namespace bc
