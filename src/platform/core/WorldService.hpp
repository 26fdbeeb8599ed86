#pragma once

namespace bc {

class World;

// An engine subsystem that takes part in the frame (physics, animation, rendering, input, audio).
// Services are made on first use by World::service<T>() and live as long as the world.
class WorldService {
  public:
    virtual ~WorldService() = default;
    // Services run in ascending order within each stage.
    virtual int order() const { return 0; }
    virtual void onBeginFrame(World&) {}
    virtual void onPhysicsStep(World&, float step) {}
    virtual void onAnimate(World&, float dt) {}
    virtual void onRender(World&) {}
    // Right before the non-persistent objects of a scene are destroyed for a scene change.
    virtual void onSceneUnloading(World&) {}
};

}  // namespace bc
