#pragma once
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "market/save/SaveData.hpp"
#include "market/save/SaveDocument.hpp"

// File access for the save file "JsonData.text" in the data folder. Every write replaces the whole
// file atomically; reads are served from the document last read or written, so callers that read
// every frame never touch the disk. A damaged document is kept aside as "JsonData.text.bad.N" and
// treated as missing. A file that is there but cannot be read (no permission, I/O error, not a
// regular file), or a damaged one that cannot be moved aside, is never written over: the game then
// plays on a record in memory until the file can be read again.
class SaveByJson {
  public:
    static std::string path();

    // False (with a log line) when the write failed, the file is held, or another copy of the game
    // writes this folder; the previous file is then untouched and the record is kept in memory, so
    // the next write that succeeds carries it.
    static bool Save(const SaveData& d) { return writeDocument(SaveDocument::encode(d), false); }
    static bool Save(const SaveModle_Test& d) { return writeDocument(SaveDocument::encode(d), false); }
    // The record is the game's at once (the next load returns it) and goes to the file on the save
    // writer's thread, so the frame does not wait for the disk: the file is the old or the new whole
    // document at every moment, and at most one write behind. A write that fails is tried again
    // by the next one and by flush(). False only when the file is held (memory only, as Save).
    static bool SaveInBackground(const SaveData& d) { return writeDocument(SaveDocument::encode(d), true); }
    // Waits for the background write; true when the file holds the game's record.
    static bool flush();

    // A new record on every call. The decoded record is kept until the document or the template
    // binding changes, so a call costs one copy.
    template <class T>
    static T Load() {
        return Peek<T>();
    }
    // The record as Load returns it, without the copy (for what is read every frame): good until
    // the next write or load.
    template <class T>
    static const T& Peek() {
        const nlohmann::ordered_json* doc = document();
        if (!doc) {
            if (!isHeld()) logMissing();
            static T empty;
            empty = T{};
            return empty;
        }
        static T decoded;
        static uint64_t decodedFor = 0;
        const uint64_t key = documentVersion() * 1000003u + SaveDocument::binderGeneration();
        if (decodedFor != key) {
            decoded = T{};
            std::vector<std::string> issues;
            SaveDocument::decode(*doc, decoded, &issues);
            if (!issues.empty()) logIssuesOnce(issues);
            decodedFor = key;
        }
        return decoded;
    }

    static void DeleDataFile();
    static void RemoveData();

    // Forgets the memory copy, so the next load reads the disk (tests, or after an outside edit).
    static void forgetCache();

    // The file is there but cannot be read now, so writes go to memory only.
    static bool isHeld();
    // The record in memory holds changes the file does not: the last write failed, the file is
    // held, or another copy of the game writes this data folder (this one then never does).
    static bool unsaved();
    // The first look at the file (since the start, or forgetCache) found a readable document: the
    // player's progress from an earlier start, whatever has been written since.
    static bool foundEarlierSave();
    // How long loads wait before they try a held file again (two seconds).
    static void setHeldRetryForTesting(std::chrono::milliseconds interval);

  private:
    static bool writeDocument(const nlohmann::ordered_json& doc, bool inBackground);
    // The current document, or null when there is none (missing, emptied, or damaged and set aside).
    static const nlohmann::ordered_json* document();
    // Changes whenever the document in memory is replaced; never 0.
    static uint64_t documentVersion();
    static void logMissing();
    static void logIssuesOnce(const std::vector<std::string>& issues);
};
