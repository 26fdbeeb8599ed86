/*
 * Keeps numbers by key in memory and mirrors them to one JSON file. Reads and changes alike pass
 * through ensureLoaded, which loads the file on first use and again after the shared store's data
 * folder moves. Changes then go through store, which updates memory first and rewrites the whole
 * file. While the file is unreadable, or damaged and stuck in place, m_held blocks that write and
 * m_heldChanges records what to lay over the file later.
 */
#include "platform/storage/Preferences.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/JsonIO.hpp"

namespace bc {
namespace {
// Converting an out-of-range double to int is undefined, so both ends are tested first: 3e9 gives
// 2147483647, while 3.9 truncates to 3. NaN would slip past both range tests, hence its own check.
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
        // The path is left to ensureLoaded, which fills it in when the folder's generation differs
        // from the remembered one.
        p.m_followsDataFolder = true;
        return p;
    }();
    return prefs;
}

const std::string& Preferences::filePath() const {
    ensureLoaded();
    return m_path;
}

// Changes held only in memory are dropped too. With m_held cleared, a file that still cannot be
// read is logged again.
void Preferences::reload() {
    m_loaded = false;
    m_held = false;
    m_heldChanges = nlohmann::json::object();
    m_values = nlohmann::json::object();
}

// Const getters reach this, so even a read may change the mutable members or move a damaged file
// aside.
void Preferences::ensureLoaded() const {
    if (m_followsDataFolder && m_folderGeneration != DataFolder::generation()) {
        m_folderGeneration = DataFolder::generation();
        m_path = DataFolder::file("prefs.json");
        m_loaded = false;
        m_held = false;
        m_heldChanges = nlohmann::json::object();
    }
    if (m_loaded) return;
    // Set before reading, so a missing or bad file is not read again by every getter; only store
    // retries a held one.
    m_loaded = true;
    m_values = nlohmann::json::object();
    readFile(m_values);
}

bool Preferences::readFile(nlohmann::json& values) const {
    // A held file is tried again on every change; it is reported once.
    const bool wasHeld = m_held;
    m_held = false;
    nlohmann::ordered_json doc;
    std::string error;
    JsonLimits limits;
    // A file over 65536 bytes or nested deeper than 4 comes back as Damaged and is moved aside
    // like malformed text.
    limits.maxBytes = 64u << 10;
    limits.maxDepth = 4;
    switch (JsonIO::readFile(m_path, doc, &error, limits)) {
        case JsonFileStatus::Missing:
            return false;
        case JsonFileStatus::Ok:
            if (doc.is_object()) {
                values = nlohmann::json::object();
                // Entries that are not numbers are dropped here, so the next successful store
                // writes the file without them.
                for (auto& [k, v] : doc.items())
                    if (v.is_number()) values[k] = v;
                return true;
            }
            // Valid JSON with another root, such as [1, 2], joins the damaged path below.
            error = "not an object";
            break;
        case JsonFileStatus::Damaged:
            break;
        case JsonFileStatus::Unreadable:
            m_held = true;
            if (!wasHeld)
                logError("preferences: " + m_path + " cannot be used (" + error +
                         "); using defaults and writing nothing over it until it can be read");
            return false;
    }
    const std::string kept = Files::keepAside(m_path);
    if (kept.empty()) {
        m_held = true;
        if (!wasHeld)
            logError("preferences: " + m_path + " is damaged (" + error +
                     ") and could not be moved aside; using defaults and writing nothing over it");
        return false;
    }
    // m_held is false here, so the next store may create a new file at the old path.
    logError("preferences: " + m_path + " is damaged (" + error + "), kept as " +
             kept.substr(kept.find_last_of('/') + 1) + "; using defaults");
    return false;
}

bool Preferences::store(const std::string& key, const nlohmann::json* value) {
    ensureLoaded();
    if (value)
        m_values[key] = *value;
    else
        m_values.erase(key);
    if (m_held) {
        // Tried again on every change: once the file reads, its values come back with the changes
        // made meanwhile on top; until then, changes live in memory only.
        m_heldChanges[key] = value ? *value : nlohmann::json();
        nlohmann::json fromFile;
        // The file's values replace memory entirely before the held changes go on top: a file with
        // a=1, b=2 and a held a=5 ends as a=5, b=2. If the file is now missing or was moved aside,
        // m_held is cleared without a merge and the values in memory are written.
        if (readFile(fromFile)) {
            logInfo("preferences: " + m_path + " can be read again; using it");
            m_values = std::move(fromFile);
            for (auto& [k, v] : m_heldChanges.items()) {
                if (v.is_null())
                    m_values.erase(k);
                else
                    m_values[k] = v;
            }
        }
        if (m_held) return false;
        m_heldChanges = nlohmann::json::object();
    }
    if (Files::writeAtomic(m_path, JsonIO::dump(m_values))) return true;
    logError("preferences: could not save " + m_path);
    return false;
}

int Preferences::getInt(const std::string& key, int def) const {
    ensureLoaded();
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number()) return def;
    if (it->is_number_integer()) {
        // The parser stores non-negative integers as unsigned, and is_number_integer is true for
        // those too. Rounding in the double is harmless, since it only starts far above the int
        // range.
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
    const nlohmann::json value = v;
    return store(key, &value);
}

bool Preferences::setFloat(const std::string& key, float v) {
    // JSON has no NaN or infinity; such a value is not stored, so reads give the caller's default.
    if (!std::isfinite(v)) return store(key, nullptr);
    // A plain widening of 0.1f would put 0.10000000149011612 in the file.
    const nlohmann::json value = JsonIO::floatValue(v);
    return store(key, &value);
}

bool Preferences::hasKey(const std::string& key) const {
    ensureLoaded();
    return m_values.contains(key);
}

bool Preferences::deleteKey(const std::string& key) {
    // An absent key counts as success and causes no write.
    if (!hasKey(key)) return true;
    return store(key, nullptr);
}

}  // namespace bc
