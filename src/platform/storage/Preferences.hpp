#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace bc {

// Integers and floats by key, persisted as a small JSON file in the data folder with an atomic
// write on every set. Values are whatever the file held: callers clamp what they read.
class Preferences {
  public:
    // The file is read on first use; a damaged file is kept aside as "<file>.bad.N" and ignored. A
    // file that cannot be read (or, damaged, cannot be moved aside) is never written over: the
    // values then live in memory, and every change tries the file again.
    explicit Preferences(std::string filePath);

    // The process-wide store in DataFolder::path() + "/prefs.json"; follows the data folder when a
    // test moves it.
    static Preferences& shared();

    int getInt(const std::string& key, int def) const;
    float getFloat(const std::string& key, float def) const;
    // Each set writes the whole file; false (and a log line) when the write failed or the file is
    // held. The value is kept in memory either way.
    bool setInt(const std::string& key, int v);
    bool setFloat(const std::string& key, float v);
    bool hasKey(const std::string& key) const;
    bool deleteKey(const std::string& key);

    const std::string& filePath() const;
    // Forgets the memory copy; the next access reads the file again.
    void reload();

  private:
    void ensureLoaded() const;
    // Values of the file into values; false when there are none to take (missing, damaged or
    // unreadable; m_held tells the last apart).
    bool readFile(nlohmann::json& values) const;
    // Sets key to value (null removes it) and writes the whole file unless it is held.
    bool store(const std::string& key, const nlohmann::json* value);

    mutable std::string m_path;
    mutable nlohmann::json m_values;
    mutable bool m_loaded = false;
    mutable bool m_held = false;
    // Keys changed while the file was held (null: deleted), laid over the file once it reads.
    mutable nlohmann::json m_heldChanges = nlohmann::json::object();
    // The shared store re-points itself when the data folder moves (tests), so references to it
    // stay valid.
    bool m_followsDataFolder = false;
    mutable unsigned m_folderGeneration = 0;
};

}  // namespace bc
