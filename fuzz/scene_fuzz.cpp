// Fuzz target for the scene and template loader, seeded from the game's own scenes and templates:
// a document with an "objects" list is loaded as a scene into a fresh world (its components made,
// their created calls run, the templates it names read from the assets), any other as a template.
// Whatever the data, loading ends with error lines, never a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/JsonNesting.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ObjectBuilder.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {
void setUp() {
    // Components made from scene data read and write the save file and the preferences.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "bc_scene_fuzz_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    bc::DataFolder::setPathForTesting(tmpl);
    bc::setLogToStderr(false);
    static std::string folder = tmpl;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // As the scene manager and the template library read a file.
    if (!bc::jsonNestingError(text, bc::kMaxAssetJsonDepth).empty()) return 0;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return 0;
    if (doc.is_object() && doc.contains("objects")) {
        bc::World world;
        (void)bc::ObjectBuilder::buildScene(world, doc, "fuzz/scene.json");
        world.unloadSceneObjects();
    } else {
        (void)bc::ObjectBuilder::buildTemplate("Fuzz", doc, "fuzz/template.json", [](bc::GameObject*) {});
    }
    // The library keeps what it built; the real templates are read again when a scene names them.
    bc::TemplateLibrary::get().clear();
    bc::clearLogRing();
    return 0;
}
