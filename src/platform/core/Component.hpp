#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Routine.hpp"
#include "platform/core/Tracked.hpp"

namespace bc {

class GameObject;
class Transform;
class World;
struct ComponentType;

// Base of every component. The engine calls, in this order over a component's life:
//   onCreated      inside the add/copy/load call, once, when its object is first active;
//   onEnabled      each time it becomes active and enabled (engine subsystems hook in here);
//   onFirstFrame   once, at the start of the next frame after creation, before its first onFrame;
//   onPhysicsStep  every fixed step (0.02 s of scaled time);
//   onFrame        every frame;
//   onAfterFrame   every frame, after routines and animation;
//   onDisabled     each time it stops being active and enabled;
//   onDestroyed    once, when its destruction takes effect (end of the frame).
// An exception from any call ends that call only; it is logged and the frame goes on.
class Component : public Tracked {
  public:
    Component() = default;
    // Copies (templates) keep the field values, never the engine's bookkeeping.
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_object; }
    Transform& transform() const;
    World& world() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;
    // The registered type, or null for types only added from code.
    const ComponentType* type() const;

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    // Called when this object's or an ancestor's transform changed (after addTransformListener).
    virtual void onTransformChanged() {}
    // Called when this object's layer changed (objects in a world only).
    virtual void onLayerChanged() {}

    // Starts a timed routine owned by this component: its body runs at once up to its first wait.
    // Refused (returns an empty handle) when the object is inactive. The routine dies with the
    // object's deactivation or destruction.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();
    // Calls a method registered under name for this type after delay seconds of scaled time;
    // cancelled if the component is destroyed first.
    void invoke(std::string_view method, float delay);
    void invoke(std::function<void()> fn, float delay);
    void cancelInvoke();

    // A small number for this component's exact type, the same for the whole process (see
    // componentCast). Not to be asked while the component is being built or destroyed.
    std::uint32_t exactTypeNumber() const { return m_exactType != kNoExactType ? m_exactType : numberExactType(); }

    int executionOrder() const { return m_executionOrder; }
    uint64_t sequence() const { return m_sequence; }

  private:
    friend class World;
    friend class GameObject;
    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_firstFrameQueued = false;
    bool m_wasActiveAndEnabled = false;
    int m_executionOrder = 0;
    int m_createPriority = 0;
    uint8_t m_hooks = 0xff;
    uint64_t m_sequence = 0;
    mutable const ComponentType* m_type = nullptr;
    mutable bool m_typeResolved = false;
    std::uint32_t numberExactType() const;
    static constexpr std::uint32_t kNoExactType = ~std::uint32_t(0);
    mutable std::uint32_t m_exactType = kNoExactType;
};

}  // namespace bc
