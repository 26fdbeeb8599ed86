/*
 * Keeps one table of tile assets by name, filled from tiles.json on the first call to get(). The
 * constructor reads and parses the text, load() checks each entry and chooses its shape, and add()
 * stores the result on the heap. A missing or malformed file leaves the table empty, after which
 * find() returns null for any name that add() or a further load() has not supplied.
 */
#include "platform/tiles/TileLibrary.hpp"

#include <unordered_set>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace bc {

TileLibrary& TileLibrary::get() {
    static TileLibrary lib;
    return lib;
}

TileLibrary::TileLibrary() {
    auto text = readAssetText("tiles.json");
    if (!text) {
        logWarn("tiles: " + assetPath("tiles.json") + " not found; no tile assets loaded");
        return;
    }
    // With exceptions turned off by the last argument, a syntax error yields a discarded value,
    // which the next test catches.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        logError("tiles: " + assetPath("tiles.json") + " is not valid JSON; no tile assets loaded");
        return;
    }
    load(doc, assetPath("tiles.json"));
}

const TileAsset* TileLibrary::find(std::string_view name) const {
    auto it = m_assets.find(std::string(name));
    if (it != m_assets.end()) return it->second.get();
    // Shared by all calls and never emptied, so a missing name is logged once per run however
    // often it is looked up.
    static std::unordered_set<std::string> reported;
    if (reported.insert(std::string(name)).second)
        logWarn("tiles: no tile asset named \"" + std::string(name) + "\"");
    return nullptr;
}

const TileAsset* TileLibrary::add(const TileAsset& asset) {
    auto& slot = m_assets[asset.name];
    // Assigning into the existing object keeps its address, so holders of the pointer see the new
    // settings; a fresh allocation would leave them dangling.
    if (slot)
        *slot = asset;
    else
        slot = std::make_unique<TileAsset>(asset);
    return slot.get();
}

void TileLibrary::load(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) {
        logError("tiles: " + file + " must hold an object of tile assets by name");
        return;
    }
    for (const auto& [name, e] : doc.items()) {
        const std::string where = file + ": " + name;
        if (!e.is_object()) {
            logWarn("tiles: " + where + " is not an object, skipped");
            continue;
        }
        TileAsset a;
        a.name = name;
        a.sprite = e.contains("sprite") && e["sprite"].is_string() ? e["sprite"].get<std::string>() : name;
        std::string shape =
            e.contains("shape") && e["shape"].is_string() ? e["shape"].get<std::string>() : "full";
        // Named apart: clang cannot capture a structured binding.
        auto number = [&entry = e](const char* key, float def) {
            // A value of the wrong type counts as absent and takes the default.
            return entry.contains(key) && entry[key].is_number() ? entry[key].get<float>() : def;
        };
        if (shape == "none") {
            a.shape = TileShape::None;
        } else if (shape == "full") {
            a.shape = TileShape::Full;
        } else if (shape == "slope") {
            if (e.contains("degrees")) {
                // This overwrites the whole asset, so the name and sprite chosen above are passed
                // through. An entry with both "degrees" and the two heights uses the degrees.
                a = makeSlopeTile(a.name, a.sprite, number("degrees", 45), number("start", 0));
            } else if (e.contains("left") && e.contains("right")) {
                a.shape = TileShape::Slope;
                a.leftHeight = number("left", 0);
                a.rightHeight = number("right", 1);
            } else {
                logWarn("tiles: " + where + " is a slope without \"left\"/\"right\" or \"degrees\", skipped");
                // Leaving before add() keeps any asset already stored under this name unchanged.
                continue;
            }
        } else {
            logWarn("tiles: " + where + " has unknown shape \"" + shape + "\", skipped");
            continue;
        }
        add(a);
    }
}

}  // namespace bc
