/*
 * Reads the layer table and scene list from JSON and answers lookups on them. The first get()
 * builds the single instance from project.json, and load() can replace its contents later.
 */
#include "platform/core/ProjectSettings.hpp"

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace bc {

ProjectSettings& ProjectSettings::get() {
    static ProjectSettings s;
    return s;
}

ProjectSettings::ProjectSettings() {
    // Set before reading, because the early returns below never reach load().
    m_layers[0] = "Default";
    auto text = readAssetText("project.json");
    if (!text) {
        logWarn("assets/project.json missing: only the Default layer and no scenes");
        return;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        logError("assets/project.json: not valid JSON");
        return;
    }
    load(doc);
}

void ProjectSettings::load(const nlohmann::json& doc) {
    m_doc = doc;
    // Clears the old tables so that nothing from a former document survives.
    m_layers = {};
    m_layers[0] = "Default";
    m_scenes.clear();
    if (doc.contains("layers") && doc["layers"].is_array()) {
        const auto& l = doc["layers"];
        // The array position is the layer index, so a non-string entry leaves its slot as it was
        // without shifting later ones.
        for (size_t i = 0; i < l.size() && i < 32; ++i)
            if (l[i].is_string()) m_layers[i] = l[i].get<std::string>();
    }
    if (doc.contains("scenes") && doc["scenes"].is_array())
        for (auto& s : doc["scenes"])
            if (s.is_string()) m_scenes.push_back(s.get<std::string>());
}

int ProjectSettings::layerIndex(std::string_view name) const {
    // Unnamed slots are skipped, so an empty name gives -1 and not the first free slot.
    for (int i = 0; i < 32; ++i)
        if (!m_layers[size_t(i)].empty() && m_layers[size_t(i)] == name) return i;
    return -1;
}

const std::string& ProjectSettings::layerName(int index) const {
    static const std::string none;
    return index >= 0 && index < 32 ? m_layers[size_t(index)] : none;
}

bool ProjectSettings::hasScene(std::string_view name) const {
    for (auto& s : m_scenes)
        if (s == name) return true;
    return false;
}

}  // namespace bc
