#include "platform/audio/SoundBank.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/Assets.hpp"

namespace bc {

namespace fs = std::filesystem;

namespace {
// Parameter files are tiny; anything larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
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

ClipPtr SoundBank::renderFile(const std::string& path, const std::string& name, bool isScore,
                              const std::atomic<bool>* cancel) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        audioLog("audio: %s: cannot read the file or it is too large", path.c_str());
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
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
    std::string sound = m_assetDir + "/sounds/" + name + ".json";
    std::string music = m_assetDir + "/music/" + name + ".json";
    if (fs::exists(sound)) {
        path = sound;
        isScore = false;
        return true;
    }
    if (fs::exists(music)) {
        path = music;
        isScore = true;
        return true;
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
            std::async(std::launch::async, [path, name, isScore, cancel = m_cancel] {
                return renderFile(path, name, isScore, cancel.get());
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
    for (const char* sub : {"/sounds", "/music"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(m_assetDir + sub, ec)) {
            if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace bc
