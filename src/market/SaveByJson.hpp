#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "market/SaveData.hpp"
#include "market/SaveDocument.hpp"

// File access for the save file "JsonData.text" in the data folder. Every write replaces the whole
// file atomically; reads are served from the document last read or written, so callers that read
// every frame never touch the disk. A document that cannot be read is kept as "JsonData.text.bad"
// and treated as missing.
class SaveByJson {
  public:
    static std::string path();

    // False (with a log line) when the write failed; the previous file is then untouched.
    static bool Save(const SaveData& d) { return writeDocument(SaveDocument::encode(d)); }
    static bool Save(const SaveModle_Test& d) { return writeDocument(SaveDocument::encode(d)); }

    template <class T>
    static T Load() {
        T out;
        const nlohmann::ordered_json* doc = document();
        if (!doc) {
            logMissing();
            return out;
        }
        std::vector<std::string> issues;
        SaveDocument::decode(*doc, out, &issues);
        if (!issues.empty()) logIssuesOnce(issues);
        return out;
    }

    static void DeleDataFile();
    static void RemoveData();

    // Forgets the memory copy, so the next load reads the disk (tests, or after an outside edit).
    static void forgetCache();

  private:
    static bool writeDocument(const nlohmann::ordered_json& doc);
    // The current document, or null when there is none (missing, emptied, or damaged and set aside).
    static const nlohmann::ordered_json* document();
    static void logMissing();
    static void logIssuesOnce(const std::vector<std::string>& issues);
};
