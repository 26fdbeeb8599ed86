#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bc {

class World;

// A scene loading in the background: progress rises to 0.9 and waits there while activation is
// held back; isDone comes only after activation.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0.f;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
};

// Scenes by name (assets/scenes/NAME.json). A load replaces the current scene's objects (persistent
// ones excepted) at the end of the frame in which it was asked for: first the old objects are
// destroyed, then every object of the new scene is created, and their first frames come next frame.
class SceneManager {
  public:
    explicit SceneManager(World& world) : m_world(world) {}

    // False (and a log line) for an unknown scene; the current scene then stays.
    bool loadScene(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    // Loads at once (start of the game, tests).
    bool loadNow(const std::string& name);
    const std::string& activeSceneName() const { return m_active; }
    static bool sceneExists(const std::string& name);
    // Errors of the last scene built (unknown types, fields, references).
    const std::vector<std::string>& lastErrors() const { return m_errors; }

    // Called by the world at the end of each frame.
    void applyPending();

  private:
    bool activate(const std::string& name);
    World& m_world;
    std::string m_active;
    std::string m_pending;
    std::vector<std::shared_ptr<AsyncSceneLoad>> m_async;
    std::vector<std::string> m_errors;
};

}  // namespace bc
