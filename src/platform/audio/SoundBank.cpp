#include "platform/audio/SoundBank.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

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

SoundBank& SoundBank::shared() {
    static SoundBank bank(assetRoot());
    return bank;
}

ClipPtr SoundBank::renderFile(const std::string& path, const std::string& name, bool isScore) {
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
        return Synth::renderScore(def);
    }
    SynthSoundDef def = Synth::parseSound(j, path);
    def.name = name;
    return Synth::renderSound(def);
}

ClipPtr SoundBank::load(const std::string& name) {
    // Names are file names; a path in a name would reach outside the asset folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') return nullptr;
    std::string sound = m_assetDir + "/sounds/" + name + ".json";
    std::string music = m_assetDir + "/music/" + name + ".json";
    if (fs::exists(sound)) return renderFile(sound, name, false);
    if (fs::exists(music)) return renderFile(music, name, true);
    return nullptr;
}

ClipPtr SoundBank::clip(const std::string& name) {
    {
        std::lock_guard lock(m_mutex);
        auto it = m_cache.find(name);
        if (it != m_cache.end()) return it->second;
    }
    ClipPtr c = load(name);
    if (!c) audioLog("audio: no sound or music named '%s'", name.c_str());
    std::lock_guard lock(m_mutex);
    // Another thread may have rendered it meanwhile; keep the first so every caller shares one clip.
    return m_cache.emplace(name, c).first->second;
}

void SoundBank::preload(const std::vector<std::string>& names) {
    std::vector<std::thread> workers;
    workers.reserve(names.size());
    for (const std::string& n : names) workers.emplace_back([this, n] { clip(n); });
    for (std::thread& t : workers) t.join();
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
