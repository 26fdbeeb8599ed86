#include "platform/storage/Preferences.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/JsonIO.hpp"

namespace bc {
namespace {
int saturatingInt(double d, int def) {
    if (std::isnan(d)) return def;
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(d);
}
}  // namespace

Preferences::Preferences(std::string filePath) : m_path(std::move(filePath)) {}

Preferences& Preferences::shared() {
    static Preferences prefs = [] {
        Preferences p("");
        p.m_followsDataFolder = true;
        return p;
    }();
    return prefs;
}

const std::string& Preferences::filePath() const {
    ensureLoaded();
    return m_path;
}

void Preferences::reload() {
    m_loaded = false;
    m_values = nlohmann::json::object();
}

void Preferences::ensureLoaded() const {
    if (m_followsDataFolder && m_folderGeneration != DataFolder::generation()) {
        m_folderGeneration = DataFolder::generation();
        m_path = DataFolder::file("prefs.json");
        m_loaded = false;
    }
    if (m_loaded) return;
    m_loaded = true;
    m_values = nlohmann::json::object();
    nlohmann::ordered_json doc;
    std::string error;
    JsonLimits limits;
    limits.maxBytes = 64u << 10;
    limits.maxDepth = 4;
    switch (JsonIO::readFile(m_path, doc, &error, limits)) {
        case JsonFileStatus::Missing:
            return;
        case JsonFileStatus::Ok:
            if (doc.is_object()) {
                for (auto& [k, v] : doc.items())
                    if (v.is_number()) m_values[k] = v;
                return;
            }
            error = "not an object";
            break;
        case JsonFileStatus::Damaged:
            break;
    }
    logError("preferences: " + m_path + " is damaged (" + error + "), kept as .bad; using defaults");
    Files::moveAside(m_path, m_path + ".bad");
}

int Preferences::getInt(const std::string& key, int def) const {
    ensureLoaded();
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number()) return def;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) return saturatingInt(double(it->get<uint64_t>()), def);
        int64_t v = it->get<int64_t>();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return int(v);
    }
    return saturatingInt(it->get<double>(), def);
}

float Preferences::getFloat(const std::string& key, float def) const {
    ensureLoaded();
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number()) return def;
    return float(it->get<double>());
}

bool Preferences::setInt(const std::string& key, int v) {
    ensureLoaded();
    m_values[key] = v;
    return flush();
}

bool Preferences::setFloat(const std::string& key, float v) {
    ensureLoaded();
    // JSON has no NaN or infinity; such a value is not stored, so reads give the caller's default.
    if (std::isfinite(v))
        m_values[key] = JsonIO::floatValue(v);
    else
        m_values.erase(key);
    return flush();
}

bool Preferences::hasKey(const std::string& key) const {
    ensureLoaded();
    return m_values.contains(key);
}

bool Preferences::deleteKey(const std::string& key) {
    ensureLoaded();
    if (m_values.erase(key) == 0) return true;
    return flush();
}

bool Preferences::flush() {
    if (Files::writeAtomic(m_path, JsonIO::dump(m_values))) return true;
    logError("preferences: could not save " + m_path);
    return false;
}

}  // namespace bc
