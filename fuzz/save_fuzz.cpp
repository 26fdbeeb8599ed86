// Fuzz target for the two files the game reads back at start: the save file and the preferences.
// Each input is written as the file, read through the game's own readers, and then re-saved: what
// was read must read back the same, and a value set after reading must be in the file whole.
// Built for libFuzzer; FUZZ_WITH_OWN_MUTATOR builds it with the seeded mutator in SeededMutator.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "market/save/SaveByJson.hpp"
#include "market/save/SaveData.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/JsonIO.hpp"
#include "platform/storage/Preferences.hpp"

namespace {

const std::string& folder() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* path = [] {
        // Memory-backed when there is one: every input writes files, and fsync there costs nothing.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "bc_fuzz_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        bc::DataFolder::setPathForTesting(tmpl);
        bc::setLogToStderr(false);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return new std::string(tmpl);
    }();
    return *path;
}

void emptyFolder() {
    for (const auto& e : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(e.path());
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::string encoded(const SaveData& d) {
    return bc::JsonIO::dump(SaveDocument::encode(d));
}

void fuzzSave(const uint8_t* data, size_t size) {
    emptyFolder();
    writeFile(SaveByJson::path(), data, size);
    SaveByJson::forgetCache();
    const SaveData first = SaveByJson::Load<SaveData>();
    if (!SaveByJson::Save(first)) std::abort();
    SaveByJson::forgetCache();
    const SaveData again = SaveByJson::Load<SaveData>();
    if (encoded(first) != encoded(again)) std::abort();
}

void fuzzPreferences(const uint8_t* data, size_t size) {
    emptyFolder();
    const std::string path = bc::DataFolder::file("prefs.json");
    writeFile(path, data, size);
    bc::Preferences prefs(path);
    const int hard = prefs.getInt("hard", 0);
    const float volume = prefs.getFloat("AUDIO_VOLUME", 1.f);
    (void)prefs.hasKey("INIT_DATA");
    if (!prefs.setInt("fuzz", 7)) std::abort();
    bc::Preferences reread(path);
    if (reread.getInt("fuzz", 0) != 7) std::abort();
    // Keys the set did not touch keep what the first read gave.
    if (reread.getInt("hard", 0) != hard) std::abort();
    const float v = reread.getFloat("AUDIO_VOLUME", 1.f);
    if (!(v == volume || (v != v && volume != volume))) std::abort();
}

// What both readers do with the text once read, in memory: the save's decode and encode, which must
// agree with themselves, and the preferences' parse.
void fuzzDocuments(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json doc;
    if (bc::JsonIO::parse(text, doc)) {
        SaveData first;
        std::vector<std::string> issues;
        SaveDocument::decode(doc, first, &issues);
        SaveData again;
        SaveDocument::decode(SaveDocument::encode(first), again, &issues);
        if (encoded(first) != encoded(again)) std::abort();
    }
    nlohmann::json prefs;
    (void)bc::JsonIO::parse(text, prefs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    folder();
    fuzzDocuments(data, size);
    // The whole way through the files for one input in 32 (files cost a hundred times more); the
    // first byte picks which reader sees it first.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    if (h % 32 != 0) return 0;
    if (size && (data[0] & 1)) {
        fuzzPreferences(data, size);
        fuzzSave(data, size);
    } else {
        fuzzSave(data, size);
        fuzzPreferences(data, size);
    }
    return 0;
}
