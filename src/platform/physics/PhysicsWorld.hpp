#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsLayers.hpp"
#include "platform/physics/RaycastHit.hpp"

class b2World;
class b2DynamicTree;
class b2Fixture;

namespace bc {

class GridShape;

struct PhysicsWorldDef {
    Vec2 gravity{0, -9.81f};
    float fixedStep = 0.02f;
    int velocityIterations = 8;
    int positionIterations = 3;
};

// One Box2D world with named layers, fixed steps and the game's queries. Queries see triggers and
// skip disabled colliders and bodies; a shape containing a ray's origin is hit at distance 0.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(const PhysicsWorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsLayers& layers() const { return m_layers; }
    void setLayerName(int layer, std::string name) { m_layers.setName(layer, std::move(name)); }
    // Existing shapes are refiltered at once.
    void setLayersCollide(int a, int b, bool on);

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    float fixedStep() const { return m_def.fixedStep; }
    // Non-positive steps are ignored.
    void setFixedStep(float seconds) {
        if (seconds > 0) m_def.fixedStep = seconds;
    }

    // One fixed step, then collision-enter calls for the contacts it began.
    void step();
    // Called twice per new solid contact (self, other), after the step; triggers make none.
    void setCollisionEnterHandler(std::function<void(Collider& self, Collider& other)> handler) {
        m_onCollisionEnter = std::move(handler);
    }

    PhysicsBody* createBody(const BodyDef& def);
    void destroyBody(PhysicsBody* body);
    const std::vector<std::unique_ptr<PhysicsBody>>& bodies() const { return m_bodies; }

    // The grid keeps its own fixtures; the collider names its layer, tag and owner for hits.
    Collider* createGridCollider(GridShape& grid, const ColliderDef& def);
    void destroyGridCollider(Collider* collider);
    // Grids build Box2D shapes for changed cells lazily (many changes in one frame cost one update);
    // steps and Box2D-backed queries do this themselves.
    void syncGridShapes() const;
    // Box2D is spared the grids' buried cells; from this call on it holds them too, for code that
    // asks Box2D's tree directly and must see what the grids see.
    void keepEveryGridCell() const;

    // Nearest hit within `length` along `direction` (normalised here). Length 0 is a point test;
    // lengths beyond 100,000 are cut to that.
    RaycastHit raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask = LayerMask::all()) const;
    // The same question put to Box2D's own tree over every fixture, grids included.
    RaycastHit raycastBox2d(Vec2 origin, Vec2 direction, float length,
                            LayerMask mask = LayerMask::all()) const;
    Collider* overlapPoint(Vec2 p, LayerMask mask = LayerMask::all()) const;
    Collider* overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all()) const;

    b2World& box2d() { return *m_world; }
    // Box2D's own filter bits hold only 16 categories, so contacts are filtered by the colliders'
    // layers through the matrix instead; fixtures whose layer changed call this to be filtered anew.
    static void refilter(b2Fixture* fixture);

  private:
    friend class Collider;
    friend class PhysicsBody;
    class ContactListener;
    class ContactFilter;

    void refilterAll();
    // Box2D lets a kinematic body touch dynamic bodies only, and our layers may rule out every one
    // there is: such a body, standing on its transform (no velocity), leaves Box2D's broad phase and
    // solver until that changes, so that a mover placing it every frame costs Box2D nothing. Called
    // before each step; contacts and what the step computes are as before.
    void parkLoneKinematicBodies();
    void dropEventsOf(const Collider* c);
    // Out of line: inlined, the tree walk's stack would weigh on every grid-only query.
    [[gnu::noinline]] bool pointInBodies(Vec2 p, LayerMask mask, Collider** found) const;
    // Every ray but the movers' (see raycast), out of line so that theirs saves no registers for it.
    [[gnu::noinline]] RaycastHit raycastAny(Vec2 origin, Vec2 direction, float length, LayerMask mask) const;
    // The box and circle part of raycast, kept apart so the grid-only path stays small.
    [[gnu::noinline]] void castInTree(Vec2 origin, Vec2 d, float length, float maxDist, LayerMask mask,
                                      RaycastHit& best) const;
    // Colliders add and remove themselves here as their query proxies come and go or change layer.
    void countTreeLayer(int layer, int delta);
    bool treeHolds(LayerMask mask) const { return (mask.value & m_treeLayers) != 0; }

    PhysicsWorldDef m_def;
    PhysicsLayers m_layers;
    std::unique_ptr<b2World> m_world;
    // Circles and boxes only: grids answer for themselves, so their cells stay out of the query path.
    std::unique_ptr<b2DynamicTree> m_queryTree;
    // Shapes in the query tree per layer, and the layers holding any: a query whose mask holds none
    // skips the tree (the movers' rays on tile-only layers, most of all).
    std::array<int, 32> m_treeLayerCount{};
    uint32_t m_treeLayers = 0;
    std::unique_ptr<ContactListener> m_listener;
    std::unique_ptr<ContactFilter> m_filter;
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;
    std::vector<std::unique_ptr<Collider>> m_gridColliders;
    std::vector<std::pair<Collider*, Collider*>> m_events;
    std::function<void(Collider&, Collider&)> m_onCollisionEnter;
    // Set by keepEveryGridCell: Box2D's own tree then holds every shape, parked bodies' too.
    mutable bool m_box2dHoldsAll = false;
};

}  // namespace bc
