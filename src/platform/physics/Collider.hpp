#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Vec2.hpp"
#include "platform/physics/Bounds2D.hpp"

class b2Fixture;

namespace bc {

class GameObject;
class PhysicsBody;
class PhysicsWorld;
class GridShape;

enum class ColliderShape { Circle, Box, Grid };

struct ColliderDef {
    ColliderShape shape = ColliderShape::Circle;
    float radius = 0.5f;
    Vec2 size{1, 1};
    // From the body's origin, in the body's frame.
    Vec2 offset;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    std::string tag;
    float friction = 0.4f;
    float bounciness = 0;
    // Leads back to the owner (the engine puts the collider component here).
    void* userData = nullptr;
};

// One shape on a body (circle or box), or a grid's cells. Carries what a query hit reports: the
// layer, the tag and the owner. A disabled collider, or one on a disabled body, is absent from
// contacts and queries.
class Collider {
  public:
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    ColliderShape shape() const { return m_def.shape; }
    // Null for grid colliders, whose cells sit on bodies of their own.
    PhysicsBody* body() const { return m_body; }
    PhysicsWorld& world() const { return *m_world; }
    GridShape* grid() const { return m_grid; }

    float radius() const { return m_def.radius; }
    void setRadius(float r);
    Vec2 size() const { return m_def.size; }
    void setSize(Vec2 s);
    Vec2 offset() const { return m_def.offset; }
    void setOffset(Vec2 o);
    bool isTrigger() const { return m_def.isTrigger; }
    void setTrigger(bool on);
    bool enabled() const { return m_def.enabled; }
    void setEnabled(bool on);
    // Enabled, and on an enabled body: what contacts and queries see.
    bool active() const;
    // The owner's layer and tag while an owner is set, else the def's.
    int layer() const;
    void setLayer(int layer);
    const std::string& tag() const;
    void setTag(std::string tag) { m_def.tag = std::move(tag); }
    // Hits then report the object's current layer and tag (scene objects change them at run time).
    void setOwner(GameObject* owner);
    GameObject* owner() const { return m_owner; }
    // Box2D contacts go by the layer seen when they began; call after the owner's layer changed.
    void layerChanged();
    void* userData() const { return m_def.userData; }
    void setUserData(void* p) { m_def.userData = p; }
    float friction() const { return m_def.friction; }
    float bounciness() const { return m_def.bounciness; }

    // World-space box around the shape (exact for circles and boxes; grids give their cell bounds
    // only through the grid itself, so this is empty for them).
    Bounds2D bounds() const;

    // The Box2D fixture while active (circles and boxes only).
    b2Fixture* fixture() const { return m_fixture; }

  private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    Collider(PhysicsWorld& world, PhysicsBody* body, GridShape* grid, const ColliderDef& def);

    // Recreates the fixture and query proxy from the settings (or removes them when inactive).
    void rebuild();
    void removeFixture();
    void syncProxy();

    PhysicsWorld* m_world;
    PhysicsBody* m_body;
    GridShape* m_grid;
    ColliderDef m_def;
    b2Fixture* m_fixture = nullptr;
    int32_t m_proxy = -1;
    Vec2 m_proxyCenter;
    // The layer the proxy is counted on in the world's per-layer tree counts.
    int m_proxyLayer = 0;
    GameObject* m_owner = nullptr;
};

}  // namespace bc
