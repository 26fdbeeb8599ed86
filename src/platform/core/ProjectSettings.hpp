#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// Game-wide data from assets/project.json: the 32 layer names, the build's scene list (the first
// opens at launch) and the raw document for subsystems that read their own settings (physics).
class ProjectSettings {
  public:
    static ProjectSettings& get();
    void load(const nlohmann::json& doc);
    int layerIndex(std::string_view name) const;  // -1 if unknown
    const std::string& layerName(int index) const;
    const std::vector<std::string>& scenes() const { return m_scenes; }
    bool hasScene(std::string_view name) const;
    const nlohmann::json& document() const { return m_doc; }

  private:
    ProjectSettings();
    std::array<std::string, 32> m_layers;
    std::vector<std::string> m_scenes;
    nlohmann::json m_doc;
};

}  // namespace bc
