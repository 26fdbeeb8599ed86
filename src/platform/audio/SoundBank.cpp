#include "platform/audio/SoundBank.hpp"

#include <algorithm>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/Assets.hpp"

namespace bc {

namespace {
// Parameter files are tiny; anything larger is not ours.
constexpr size_t kMaxFileBytes = 1 << 20;
}  // namespace

SoundBank::SoundBank(std::string assetDir) : m_assetDir(std::move(assetDir)) {}

SoundBank::~SoundBank() {
    // Renders still running are told to stop; the clips' last references wait for them.
    *m_cancel = true;
    std::map<std::string, ClipPtr> cache;
    {
        std::lock_guard lock(m_mutex);
        cache.swap(m_cache);
    }
}

SoundBank& SoundBank::shared() {
    static SoundBank bank(assetRoot());
    return bank;
}

ClipPtr SoundBank::renderFile(const std::string& root, const std::string& relative, const std::string& name,
                              bool isScore, const std::atomic<bool>* cancel) {
    const std::string path = root.empty() ? relative : root + "/" + relative;
    auto text = readAssetFrom(root, relative, kMaxFileBytes);
    if (!text) {
        audioLog("audio: %s: cannot read the file or it is too large", path.c_str());
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        audioLog("audio: %s: not valid JSON", path.c_str());
        return nullptr;
    }
    if (isScore) {
        SynthScoreDef def = Synth::parseScore(j, path);
        def.name = name;
        return Synth::renderScore(def, cancel);
    }
    SynthSoundDef def = Synth::parseSound(j, path);
    def.name = name;
    return Synth::renderSound(def);
}

bool SoundBank::find(const std::string& name, std::string& path, bool& isScore) const {
    // Names are file names; a path in a name would reach outside the asset folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') return false;
    for (bool score : {false, true}) {
        const std::string folder = score ? "music" : "sounds";
        const std::string file = folder + "/" + name + ".json";
        const auto listed = listAssetsFrom(m_assetDir, folder, ".json");
        if (std::binary_search(listed.begin(), listed.end(), file)) {
            path = file;
            isScore = score;
            return true;
        }
    }
    return false;
}

ClipPtr SoundBank::clip(const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto it = m_cache.find(name);
    if (it != m_cache.end()) return it->second;
    std::string path;
    bool isScore = false;
    ClipPtr c;
    if (find(name, path, isScore)) {
        // Synthesis takes a while (the music most of all): it runs on a thread of its own, so asking
        // for a sound never holds up a frame.
        std::shared_future<ClipPtr> rendered =
            std::async(std::launch::async, [root = m_assetDir, path, name, isScore, cancel = m_cancel] {
                return renderFile(root, path, name, isScore, cancel.get());
            }).share();
        c = AudioClip::later(name, std::move(rendered));
    } else {
        audioLog("audio: no sound or music named '%s'", name.c_str());
    }
    // A null entry remembers a missing name, so it is logged once.
    return m_cache.emplace(name, c).first->second;
}

void SoundBank::preload(const std::vector<std::string>& names) {
    std::vector<ClipPtr> clips;
    for (const std::string& n : names) clips.push_back(clip(n));
    for (const ClipPtr& c : clips)
        if (c) c->frames();  // waits for its samples
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const std::string folder : {"sounds", "music"})
        for (const std::string& file : listAssetsFrom(m_assetDir, folder, ".json")) {
            const size_t from = folder.size() + 1;  // past "sounds/"
            out.push_back(file.substr(from, file.size() - from - 5));  // without ".json"
        }
    std::sort(out.begin(), out.end());
    return out;
}

void SoundBank::dropUnused() {
    // Let go outside the lock: a clip still rendering waits for its render when it is freed.
    std::vector<ClipPtr> dropped;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it->second && it->second.use_count() == 1) {
                dropped.push_back(std::move(it->second));
                it = m_cache.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace bc
