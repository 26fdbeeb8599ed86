/*
 * Reads and writes the save file through one in-memory document shared by all callers. A load goes
 * to disk when the cache is Unknown or belongs to another data folder generation; otherwise it
 * gets the cached document, or null for a known missing file. Writes, deletions and failed reads
 * each leave the cache in a state that matches what is known of the disk, and a version number
 * tells callers when the cache was replaced.
 */
#include "market/SaveByJson.hpp"

#include <cctype>

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/JsonIO.hpp"

using nlohmann::ordered_json;

namespace {
// Missing is a remembered answer that spares the disk, while Unknown forces the next load to read.
enum class CacheState { Unknown, Missing, Present };

struct Cache {
    CacheState state = CacheState::Unknown;
    unsigned folderGeneration = 0;
    ordered_json doc;
    bool issuesLogged = false;
} g_cache;
uint64_t g_version = 1;

bc::JsonLimits saveLimits() {
    bc::JsonLimits l;
    l.maxBytes = 1u << 20;  // a few hundred bytes per item; anything near this is not ours
    l.maxDepth = 16;        // the real document is four levels deep
    return l;
}

// Takes unsigned char because std::isspace is undefined for negative values. An empty string
// counts as blank.
bool blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

// Every change of cached document passes here or through forgetCache, so the version moves each
// time. Resetting issuesLogged lets a new document report its own bad fields.
void setCache(CacheState s, ordered_json doc = nullptr) {
    ++g_version;
    g_cache.state = s;
    g_cache.folderGeneration = bc::DataFolder::generation();
    g_cache.doc = std::move(doc);
    g_cache.issuesLogged = false;
}
}  // namespace

std::string SaveByJson::path() {
    return bc::DataFolder::file("JsonData.text");
}

// The returned pointer refers to the cache itself, so it is good only until the next write,
// deletion or reload.
const ordered_json* SaveByJson::document() {
    if (g_cache.state != CacheState::Unknown && g_cache.folderGeneration == bc::DataFolder::generation())
        return g_cache.state == CacheState::Present ? &g_cache.doc : nullptr;

    const std::string file = path();
    const bc::JsonLimits limits = saveLimits();
    std::string text;
    std::string error;
    switch (bc::Files::read(file, text, limits.maxBytes)) {
        case bc::ReadStatus::Missing:
            setCache(CacheState::Missing);
            return nullptr;
        case bc::ReadStatus::Ok:
            // The text RemoveData leaves: nothing to keep, so it simply reads as no file.
            if (blank(text)) {
                setCache(CacheState::Missing);
                return nullptr;
            }
            {
                ordered_json doc;
                if (bc::JsonIO::parse(text, doc, &error, limits) && doc.is_object()) {
                    setCache(CacheState::Present, std::move(doc));
                    return &g_cache.doc;
                }
                // Valid JSON of another type, such as an array, parses without an error text and
                // needs its own reason.
                if (error.empty()) error = "not a JSON object";
            }
            break;
        case bc::ReadStatus::TooLarge:
            error = "over " + std::to_string(limits.maxBytes) + " bytes";
            break;
        case bc::ReadStatus::Error:
            // Unreadable now (permissions, I/O): leave it in place and try again next time.
            bc::logError("save: cannot read " + file);
            return nullptr;
    }
    // Kept aside so that the next write does not destroy the only copy of the player's data.
    const bool kept = bc::Files::moveAside(file, file + ".bad");
    bc::logError("save: " + file + " is damaged (" + error + ")" +
                 (kept ? ", kept as JsonData.text.bad" : ", and could not be moved aside"));
    // If the damaged file could not be moved it is still in place, so Unknown makes the next load
    // try again instead of reporting it missing.
    setCache(kept ? CacheState::Missing : CacheState::Unknown);
    return nullptr;
}

bool SaveByJson::writeDocument(const ordered_json& doc) {
    const std::string text = bc::JsonIO::dump(doc);
    if (!bc::Files::writeAtomic(path(), text)) {
        bc::logError("save: could not write " + path() + "; the previous file is kept");
        return false;
    }
    // What a read of the file now gives (dump may have replaced invalid text).
    ordered_json written;
    bc::JsonIO::parse(text, written, nullptr, saveLimits());
    setCache(CacheState::Present, std::move(written));
    return true;
}

void SaveByJson::DeleDataFile() {
    if (bc::Files::remove(path()))
        setCache(CacheState::Missing);
    else
        forgetCache();
}

void SaveByJson::RemoveData() {
    if (!bc::Files::exists(path())) return;
    if (bc::Files::truncate(path()))
        setCache(CacheState::Missing);
    else
        forgetCache();
}

// Also used when a removal fails, since the file's state on disk is then uncertain.
void SaveByJson::forgetCache() {
    g_cache = Cache{};
    ++g_version;
}

uint64_t SaveByJson::documentVersion() {
    return g_version;
}

void SaveByJson::logMissing() {
    bc::logInfo("ERROE,Data has been dele");
}

void SaveByJson::logIssuesOnce(const std::vector<std::string>& issues) {
    if (g_cache.issuesLogged) return;
    g_cache.issuesLogged = true;
    std::string line = "save: " + std::to_string(issues.size()) + " field(s) read as defaults:";
    // Names at most eight fields: with ten issues the line gives the count 10, eight entries and
    // then dots.
    for (size_t i = 0; i < issues.size() && i < 8; ++i) line += " " + issues[i] + ";";
    if (issues.size() > 8) line += " ...";
    bc::logWarn(line);
}
