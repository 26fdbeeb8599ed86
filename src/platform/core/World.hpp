#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/core/WorldService.hpp"

namespace bc {

class SceneManager;

// The running game: every live object, time, timed routines and the engine services.
//
// One frame, in order (step()):
//   1. services' onBeginFrame (input is polled here)
//   2. first-frame calls of components created before this frame
//   3. physics steps, as many as the scaled time accumulated (0.02 s each): components'
//      onPhysicsStep, then the services' (the physics world steps there)
//   4. every-frame calls, by execution order, then creation order
//   5. timed routines whose wait is over, then delayed calls that are due
//   6. services' onAnimate (animation state machines)
//   7. after-frame calls
//   8. destruction of what was destroyed this frame (and delayed destructions that are due)
//   9. services' onRender
//  10. a requested scene change takes effect; its objects' first frames come in the next frame
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to (the most recently made one that is still alive).
    static World* current();
    static World& get();

    // Runs one frame with the given unscaled time (a fixed 1/60 in the game and in tests).
    void step(float unscaledDelta = 1.f / 60.f);
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }

    GameObject* createObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Deep copy of original (a template or a live object) with its current field values; references
    // inside the copied hierarchy point into the copy. Created calls run before this returns.
    GameObject* instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt, GameObject* parent = nullptr);
    // Takes effect at the end of the frame (or after delay seconds of scaled time).
    void destroy(GameObject* obj, float delay = 0.f);
    void destroy(Component* c);
    // Keeps a root object (and its children) alive across scene changes.
    void dontDestroyOnLoad(GameObject* obj);

    // Active components of type T in creation order (persistent objects included).
    template <class T>
    std::vector<T*> findAll() {
        const auto& v =
            componentsOfType(typeid(T), [](Component* c) { return componentCast<T>(c) != nullptr; });
        std::vector<T*> out;
        out.reserve(v.size());
        for (Component* c : v) out.push_back(componentCast<T>(c));
        return out;
    }
    template <class T>
    T* findFirst() {
        const auto& v =
            componentsOfType(typeid(T), [](Component* c) { return componentCast<T>(c) != nullptr; });
        return v.empty() ? nullptr : componentCast<T>(v.front());
    }
    // First active root object with this name, or a path "root/child/...".
    GameObject* find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

    template <class S>
    S& service() {
        auto it = m_serviceIndex.find(typeid(S));
        if (it != m_serviceIndex.end()) return *static_cast<S*>(it->second);
        auto s = std::make_unique<S>();
        S* raw = s.get();
        addService(std::move(s), typeid(S));
        return *raw;
    }
    template <class S>
    S* findService() const {
        auto it = m_serviceIndex.find(typeid(S));
        return it == m_serviceIndex.end() ? nullptr : static_cast<S*>(it->second);
    }

    SceneManager& scenes() { return *m_scenes; }

    // Used by scene loading and copying: created calls wait until the whole hierarchy is built.
    void beginBuild() { ++m_buildDepth; }
    void endBuild(const std::vector<GameObject*>& roots, bool byCreatePriority);
    // Destroys every non-persistent object now, with its destroyed calls (a scene change).
    void unloadSceneObjects();
    // Counts every component call that raised; tests read it.
    uint64_t faultCount() const { return m_faults; }
    // Counts the failures the game drops without a word (dropSilently); tests read it.
    uint64_t silentDropCount() const { return m_silentDrops; }
    void countSilentDrop() { ++m_silentDrops; }
    // Routines started and not yet over (or stopped); benches read it.
    size_t routineCount() const { return m_routines.size(); }

    // Internal: engine bookkeeping called by objects, components and routines.
    void attachObject(GameObject* obj, GameObject* parent);
    void componentAdded(Component* c);
    void activationChanged(GameObject& root);
    void enabledChanged(Component& c);
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle h);
    void stopRoutines(Component& owner);
    void invoke(Component& owner, std::function<void()> fn, float delay);
    void cancelInvokes(Component& owner);
    template <class F>
    void guarded(Component* c, const char* what, F&& f);

  private:
    struct RoutineRecord;
    struct DelayedCall;
    struct DelayedDestroy;

    void addService(std::unique_ptr<WorldService> s, std::type_index t);
    const std::vector<Component*>& componentsOfType(std::type_index t, bool (*test)(Component*));
    void refreshStates(GameObject& root);
    void createComponent(Component& c);
    void mergeNewComponents();
    void dropRemoved();
    void runFirstFrames();
    void runPhysics();
    void runRoutines();
    void runDestruction();
    void destroyNow(GameObject* root);
    void buryDead();
    void resume(RoutineRecord& r);
    void logFault(Component* c, const char* what, const char* message);

    TimeState m_time;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    // Components by their exact type, each list in creation order: a lookup by type walks only the
    // lists of the types that are one, not every component of the world.
    std::unordered_map<std::type_index, size_t> m_slotOf;
    std::vector<std::vector<Component*>> m_bySlot;
    // Per stage, the components whose type overrides that call: execution order, then creation order.
    std::vector<Component*> m_frameList;
    std::vector<Component*> m_physicsList;
    std::vector<Component*> m_afterList;
    std::vector<Component*> m_newComponents;
    std::vector<Ref<Component>> m_firstFrameQueue;
    std::vector<std::unique_ptr<RoutineRecord>> m_routines;
    std::vector<std::unique_ptr<DelayedCall>> m_invokes;
    std::vector<std::unique_ptr<DelayedDestroy>> m_delayedDestroys;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::unordered_set<Component*> m_removed;
    std::unordered_set<GameObject*> m_graveyard;
    std::vector<std::unique_ptr<WorldService>> m_services;
    std::unordered_map<std::type_index, WorldService*> m_serviceIndex;
    struct TypeCache {
        uint64_t version = ~0ull;
        std::vector<Component*> items;
        std::vector<int8_t> slotIsOne;  // per exact type: -1 not yet asked, 0 no, 1 yes
    };
    std::unordered_map<std::type_index, TypeCache> m_typeCache;
    uint64_t m_structureVersion = 0;
    uint64_t m_nextSequence = 1;
    uint64_t m_nextRoutineId = 1;
    uint64_t m_faults = 0;
    uint64_t m_silentDrops = 0;
    int m_buildDepth = 0;
    std::unique_ptr<SceneManager> m_scenes;
    World* m_previousCurrent = nullptr;
};

template <class F>
void World::guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logFault(c, what, e.what());
    } catch (...) {
        logFault(c, what, "unknown failure");
    }
}

}  // namespace bc
