/*
 * Switches the world from one scene to another, each described by a JSON asset. Requests made
 * during a frame are only checked and stored, either as the single pending name or in the list of
 * background loads. applyPending later carries out at most one of them per call, background loads
 * first, while loadNow skips the waiting. Both routes end in activate, which validates the file
 * before it touches the running scene.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/JsonNesting.hpp"

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ObjectBuilder.hpp"
#include "platform/core/World.hpp"

namespace bc {
namespace {
// Refuses separators and dots, so a name cannot lead out of the scenes folder: "../x" fails, and
// so does "level.1".
bool safeName(const std::string& n) {
    return !n.empty() && n.find_first_of("/\\.") == std::string::npos;
}
}  // namespace

// Existence means the file can be read; its JSON is not looked at until activate.
bool SceneManager::sceneExists(const std::string& name) {
    return safeName(name) && readAssetText("scenes/" + name + ".json").has_value();
}

// Only one name is kept, so the last of several calls in a frame wins.
bool SceneManager::loadScene(const std::string& name) {
    if (!sceneExists(name)) {
        logError("unknown scene \"" + name + "\": staying in \"" + m_active + "\"");
        return false;
    }
    m_pending = name;
    return true;
}

// The result is never null: an unknown scene gives an operation already marked failed, which is
// not queued.
std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->sceneName = name;
    if (!sceneExists(name)) {
        logError("unknown scene \"" + name + "\": staying in \"" + m_active + "\"");
        op->failed = true;
        return op;
    }
    m_async.push_back(op);
    return op;
}

bool SceneManager::loadNow(const std::string& name) {
    if (!sceneExists(name)) {
        logError("unknown scene \"" + name + "\"");
        return false;
    }
    return activate(name);
}

// Each check that can return false comes before the unload, so a bad file leaves the current scene
// whole. Errors found while building are only collected, and the result is still true.
bool SceneManager::activate(const std::string& name) {
    auto text = readAssetText("scenes/" + name + ".json");
    std::string file = "assets/scenes/" + name + ".json";
    if (!text) {
        logError(file + ": cannot be read");
        return false;
    }
    if (std::string why = jsonNestingError(*text, kMaxAssetJsonDepth); !why.empty()) {
        logError(file + ": " + why + "; staying in \"" + m_active + "\"");
        return false;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        logError(file + ": not valid JSON; staying in \"" + m_active + "\"");
        return false;
    }
    // Old objects go first, so their destruction cannot empty the new scene's instance slots.
    m_world.unloadSceneObjects();
    // Set before the build, so activeSceneName() already gives the new name while objects are
    // being created.
    m_active = name;
    m_errors = ObjectBuilder::buildScene(m_world, doc, file).errors;
    return true;
}

void SceneManager::applyPending() {
    // The null loader reads the file on the next frame, so progress reaches 0.9 a frame after the
    // request; activation follows in a frame where it is allowed.
    for (size_t i = 0; i < m_async.size(); ++i) {
        // A copy of the pointer, because the erase below drops the list's own and activate still
        // reads sceneName from it.
        auto op = m_async[i];
        if (op->progress < 0.9f) {
            op->progress = 0.9f;
            continue;
        }
        if (op->allowSceneActivation) {
            m_async.erase(m_async.begin() + ptrdiff_t(i));
            if (activate(op->sceneName)) {
                op->progress = 1.f;
                op->isDone = true;
            } else {
                op->failed = true;
            }
            // A failed activation uses up the turn too, and a name in m_pending waits for a later
            // call.
            return;  // one scene change per frame
        }
    }
    if (!m_pending.empty()) {
        std::string name;
        // Emptied before activating, so a loadScene made during the build is kept for the next
        // call.
        name.swap(m_pending);
        activate(name);
    }
}

}  // namespace bc
