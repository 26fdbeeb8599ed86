#include "market/save/SaveByJson.hpp"

#include <cctype>
#include <chrono>

#include "platform/core/Log.hpp"
#include "platform/storage/BackgroundWriter.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/FileLock.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/JsonIO.hpp"

using nlohmann::ordered_json;

namespace {
using Clock = std::chrono::steady_clock;

// Missing: no file, or the empty text RemoveData leaves. Present: doc is the file's document.
// Held: a file is there but could not be read (or, damaged, could not be set aside); nothing is
// written over it, and the game plays on doc (null until something is saved) in memory.
enum class CacheState { Unknown, Missing, Present, Held };

// A held file is tried again on every write and on loads at most this often, so that callers
// reading every frame do not knock on the disk sixty times a second.
Clock::duration g_heldRetry = std::chrono::seconds(2);

struct Cache {
    CacheState state = CacheState::Unknown;
    unsigned folderGeneration = 0;
    ordered_json doc;
    bool issuesLogged = false;
    bool heldWriteLogged = false;
    Clock::time_point nextRetry{};
    // The first look at the file in this folder found a readable document.
    bool foundEarlierSave = false;
    // The record in memory is ahead of the file: a write failed, and the next one that succeeds
    // carries the change.
    bool unsaved = false;
} g_cache;

// One copy of the game writes a data folder: the first to lock it. A second copy plays on its
// record in memory, so it never writes its older state over the first one's progress.
struct FolderLock {
    bc::FileLock lock;
    unsigned generation = ~0u;
    bool otherCopy = false;
} g_folderLock;

bool anotherCopyWrites() {
    if (g_folderLock.generation != bc::DataFolder::generation()) {
        g_folderLock.generation = bc::DataFolder::generation();
        std::string error;
        g_folderLock.otherCopy = !g_folderLock.lock.tryLock(SaveByJson::path() + ".lock", &error);
        if (g_folderLock.otherCopy)
            bc::logError("save: another copy of the game is using " + bc::DataFolder::path() + " (" + error +
                         "); this copy plays on without saving");
    }
    return g_folderLock.otherCopy;
}
uint64_t g_version = 1;

bc::JsonLimits saveLimits() {
    bc::JsonLimits l;
    l.maxBytes = 1u << 20;  // a few hundred bytes per item; anything near this is not ours
    l.maxDepth = 16;        // the real document is four levels deep
    return l;
}

bool blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

void setCache(CacheState s, ordered_json doc = nullptr) {
    ++g_version;
    const bool firstLook = g_cache.state == CacheState::Unknown;
    g_cache.state = s;
    g_cache.folderGeneration = bc::DataFolder::generation();
    g_cache.doc = std::move(doc);
    g_cache.issuesLogged = false;
    g_cache.heldWriteLogged = false;
    g_cache.unsaved = false;
    if (firstLook) g_cache.foundEarlierSave = s == CacheState::Present;
}

void hold(const std::string& why) {
    const bool already = g_cache.state == CacheState::Held;
    if (!already) {
        bc::logError("save: " + SaveByJson::path() + " " + why +
                     "; playing on a record in memory and writing nothing over the file until it can "
                     "be read");
        setCache(CacheState::Held);
    }
    g_cache.nextRetry = Clock::now() + g_heldRetry;
}

// Reads the file and settles the cache on what it holds.
void readFile() {
    const std::string file = SaveByJson::path();
    const bc::JsonLimits limits = saveLimits();
    std::string text;
    std::string error;
    switch (bc::Files::read(file, text, limits.maxBytes, &error)) {
        case bc::ReadStatus::Missing:
            return setCache(CacheState::Missing);
        case bc::ReadStatus::Ok:
            // The text RemoveData leaves: nothing to keep, so it simply reads as no file.
            if (blank(text)) return setCache(CacheState::Missing);
            {
                ordered_json doc;
                if (bc::JsonIO::parse(text, doc, &error, limits) && doc.is_object())
                    return setCache(CacheState::Present, std::move(doc));
                if (error.empty()) error = "not a JSON object";
            }
            break;
        case bc::ReadStatus::TooLarge:
            break;
        case bc::ReadStatus::Error:
            return hold("cannot be used (" + error + ")");
    }
    // Kept aside so that the next write does not destroy the only copy of the player's data.
    const std::string kept = bc::Files::keepAside(file);
    if (kept.empty()) return hold("is damaged (" + error + ") and could not be moved aside");
    bc::logError("save: " + file + " is damaged (" + error + "), kept as " +
                 kept.substr(kept.find_last_of('/') + 1));
    setCache(CacheState::Missing);
}
}  // namespace

std::string SaveByJson::path() {
    return bc::DataFolder::file("JsonData.text");
}

const ordered_json* SaveByJson::document() {
    if (g_cache.folderGeneration != bc::DataFolder::generation()) g_cache = Cache{};
    anotherCopyWrites();
    if (g_cache.state == CacheState::Unknown ||
        (g_cache.state == CacheState::Held && Clock::now() >= g_cache.nextRetry)) {
        const bool wasHeld = g_cache.state == CacheState::Held;
        ordered_json standIn = wasHeld ? g_cache.doc : ordered_json();
        readFile();
        if (wasHeld && g_cache.state == CacheState::Present)
            bc::logInfo("save: " + path() + " can be read again; using it");
        // Gone, or set aside after all: the record played on meanwhile is the best there is, and
        // the next write puts it in a new file.
        if (wasHeld && g_cache.state == CacheState::Missing && !standIn.is_null()) {
            ++g_version;
            g_cache.doc = std::move(standIn);
        }
    }
    return g_cache.doc.is_null() ? nullptr : &g_cache.doc;
}

bool SaveByJson::isHeld() {
    document();
    return g_cache.state == CacheState::Held;
}

bool SaveByJson::unsaved() {
    document();
    return g_cache.unsaved || g_cache.state == CacheState::Held || g_folderLock.otherCopy;
}

bool SaveByJson::foundEarlierSave() {
    document();
    return g_cache.foundEarlierSave;
}

static bc::BackgroundWriter& writer() {
    return bc::BackgroundWriter::of(SaveByJson::path());
}

bool SaveByJson::writeDocument(const ordered_json& doc, bool inBackground) {
    const std::string text = bc::JsonIO::dump(doc);
    // What a read of the file gives after this write (dump may have replaced invalid text).
    ordered_json written;
    bc::JsonIO::parse(text, written, nullptr, saveLimits());
    document();
    if (g_cache.state == CacheState::Held) {
        g_cache.nextRetry = Clock::now();
        document();
        if (g_cache.state == CacheState::Held) {
            ++g_version;
            g_cache.doc = std::move(written);
            if (!g_cache.heldWriteLogged)
                bc::logError("save: " + path() + " still cannot be read; changes are kept in memory only");
            g_cache.heldWriteLogged = true;
            return false;
        }
        if (g_cache.state == CacheState::Present) {
            // The player's own file is back. The change was made on the stand-in record, so it
            // must not replace the real one.
            bc::logError("save: the change made while " + path() +
                         " could not be read is dropped; the file's record is used");
            return false;
        }
    }
    if (anotherCopyWrites()) {
        // Played on from memory; the copy that writes this folder keeps its own progress.
        setCache(CacheState::Present, std::move(written));
        g_cache.unsaved = true;
        return false;
    }
    if (inBackground) {
        setCache(CacheState::Present, std::move(written));
        writer().post(text);
        return true;
    }
    if (!writer().writeNow(text)) {
        bc::logError("save: could not write " + path() +
                     "; the previous file is kept, the change is kept in memory until a write succeeds");
        // Played on from memory: what was spent stays spent, and a later whole write carries it.
        setCache(CacheState::Present, std::move(written));
        g_cache.unsaved = true;
        return false;
    }
    setCache(CacheState::Present, std::move(written));
    return true;
}

bool SaveByJson::flush() {
    return writer().flush();
}

void SaveByJson::DeleDataFile() {
    if (anotherCopyWrites()) return;
    // A write still on its way would bring the file back.
    writer().flush();
    if (bc::Files::remove(path()))
        setCache(CacheState::Missing);
    else
        forgetCache();
}

void SaveByJson::RemoveData() {
    if (anotherCopyWrites()) return;
    writer().flush();
    if (!bc::Files::exists(path())) return;
    if (isHeld()) {
        bc::logError("save: " + path() + " cannot be read; it is not emptied");
        return;
    }
    if (bc::Files::truncate(path()))
        setCache(CacheState::Missing);
    else
        forgetCache();
}

void SaveByJson::forgetCache() {
    // The next load reads the disk, which must then hold what was saved (in any folder).
    bc::BackgroundWriter::flushAll();
    g_cache = Cache{};
    ++g_version;
}

void SaveByJson::setHeldRetryForTesting(std::chrono::milliseconds interval) {
    g_heldRetry = interval;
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
    for (size_t i = 0; i < issues.size() && i < 8; ++i) line += " " + issues[i] + ";";
    if (issues.size() > 8) line += " ...";
    bc::logWarn(line);
}
