#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/tiles/TileAsset.hpp"

namespace bc {

// Every tile asset by name, from assets/tiles.json (loaded on first use):
//   {"rock_0": {"sprite": "rock_0"}, "shadow": {"shape": "none"},
//    "slope_30_rock_r": {"shape": "slope", "left": 0, "right": 0.57735}}
// "sprite" defaults to the name and "shape" to "full"; a slope gives "left" and "right" heights or
// "degrees" and an optional "start". Assets live for the whole run, so pointers to them stay valid.
class TileLibrary {
  public:
    static TileLibrary& get();

    // Null, with one log line per unknown name, when there is no such asset.
    const TileAsset* find(std::string_view name) const;
    // Adds or replaces the settings of a named asset (the pointer of an existing one stays valid).
    const TileAsset* add(const TileAsset& asset);
    // Reads assets from a document like assets/tiles.json; bad entries are logged and skipped.
    void load(const nlohmann::json& doc, const std::string& file);

  private:
    TileLibrary();
    std::unordered_map<std::string, std::unique_ptr<TileAsset>> m_assets;
};

}  // namespace bc
