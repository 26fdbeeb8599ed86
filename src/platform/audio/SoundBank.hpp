#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace bc {

// Our synthesized clips by name: "sounds/<name>.json" holds a sound's parameters and
// "music/<name>.json" a score, both under the asset folder. Each clip is rendered once, in the
// background from its first request (the clip is handed out at once and becomes ready when its
// samples are there), and shared from then on. Music is streamed: loading it only measures it.
class SoundBank {
  public:
    explicit SoundBank(std::string assetDir);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    // The bank over the game's asset folder (as it was at first use).
    static SoundBank& shared();

    // Null (with one log line per name) when there is no such sound or music; otherwise a clip
    // that may still be rendering.
    ClipPtr clip(const std::string& name);
    // Renders the named clips in parallel and waits for them all.
    void preload(const std::vector<std::string>& names);
    // Every sound and music name in the asset index, sorted.
    std::vector<std::string> names() const;

    // Renders the asset at relative (under root) as the named clip.
    static ClipPtr renderFile(const std::string& root, const std::string& relative, const std::string& name,
                              bool isScore, const std::atomic<bool>* cancel = nullptr);
    // Forgets the clips nobody else holds (low memory): they render again when asked for.
    void dropUnused();

  private:
    bool find(const std::string& name, std::string& path, bool& isScore) const;

    std::string m_assetDir;
    std::mutex m_mutex;
    std::map<std::string, ClipPtr> m_cache;  // a null entry remembers a missing name
    // Shared with the renders, which may outlive the bank at exit.
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace bc
