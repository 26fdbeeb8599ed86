/*
 * Runs a Box2D world and answers ray and overlap queries from two separate stores: grid colliders,
 * which are asked through their GridShape, and body colliders, which are looked up in a dynamic
 * tree of their own. A step brings the grid shapes up to date, parks kinematic bodies that cannot
 * touch anything dynamic, advances Box2D, refreshes the tree proxies and only then delivers the
 * contacts collected by the listener. Queries look at grids before bodies and use masks of layers
 * to filter both. The layer table is shared with Box2D through the contact filter.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/GridShape.hpp"

namespace bc {

namespace {

// Box2D needs finite segments; nothing in a level is this far away.
constexpr float kMaxRayLength = 1e5f;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void tellBadInput(const char* query);

// Non-finite query input is a caller's bug: say so once and answer "nothing there".
inline bool badInput(const char* query, Vec2 a, Vec2 b = {}, float r = 0) {
    if (finite(a) && finite(b) && std::isfinite(r)) return false;
    tellBadInput(query);
    return true;
}

void tellBadInput(const char* query) {
    // One flag serves every query, so only the first bad call is logged, whichever query it was.
    static bool told = false;
    if (!told) {
        told = true;
        logError(std::string("physics: ") + query + " called with a non-finite value; answered as a miss");
    }
}

// How far a ray's box around its origin and end is grown before testing it against a grid's box:
// more than the rounding in the end point, so that no grid the walk would hit is skipped.
float rayBoxPad(Vec2 origin, float length) {
    // The float error grows with the size of the coordinates, hence the relative term. An origin
    // of (100, 0) with length 50 gives 0.001 + 0.00015 = 0.00115.
    return 1e-3f + 1e-6f * (std::fabs(origin.x) + std::fabs(origin.y) + length);
}

Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool inMask(const Collider* c, LayerMask mask) {
    return mask.contains(c->layer());
}

// Circle against a fixture's exact shape; Box2D's polygons carry a skin radius that queries must not see.
bool circleTouches(const b2Fixture* f, b2Vec2 center, float radius) {
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        b2Vec2 p = b2Mul(xf, c->m_p);
        float r = c->m_radius + radius;
        // Comparing squares avoids a root. Radii 0.5 and 0.25 give r = 0.75, so centres up to a
        // squared distance of 0.5625 touch.
        return b2DistanceSquared(p, center) <= r * r;
    }
    if (f->TestPoint(center)) return true;
    // A circle of zero radius stands for the centre point. With useRadii off, b2Distance measures
    // to the bare polygon, and the query radius is applied by hand in the final comparison.
    b2CircleShape point;
    point.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(&point, 0);
    in.proxyB.Set(shape, 0);
    in.transformA = b2Transform(center, b2Rot(0));
    in.transformB = xf;
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, and a count of zero tells it that there is
    // none.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= radius;
}

}  // namespace

// Only records contacts while Box2D is stepping. The Box2D world is locked during these callbacks
// and bodies cannot be created or destroyed, so the handlers have to wait until Step() has
// returned.
class PhysicsWorld::ContactListener : public b2ContactListener {
  public:
    explicit ContactListener(PhysicsWorld& w) : m_w(w) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Sensors report no enter event, even when only one side is a sensor.
        if (a->IsSensor() || b->IsSensor()) return;
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        if (ca && cb) m_w.m_events.emplace_back(ca, cb);
    }

  private:
    PhysicsWorld& m_w;
};

// Lets Box2D decide by the layer table instead of its own category bits. A fixture with no
// Collider attached collides with everything.
class PhysicsWorld::ContactFilter : public b2ContactFilter {
  public:
    explicit ContactFilter(PhysicsWorld& w) : m_w(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        if (!ca || !cb) return true;
        return m_w.m_layers.collides(ca->layer(), cb->layer());
    }

  private:
    PhysicsWorld& m_w;
};

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : m_def(def),
      m_world(std::make_unique<b2World>(b2Vec2(def.gravity.x, def.gravity.y))),
      m_queryTree(std::make_unique<b2DynamicTree>()),
      m_listener(std::make_unique<ContactListener>(*this)),
      m_filter(std::make_unique<ContactFilter>(*this)) {
    // Written as a negation so that a NaN step, for which every comparison is false, is replaced
    // as well as zero and negative ones.
    if (!(m_def.fixedStep > 0)) m_def.fixedStep = 0.02f;
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Grids own chunk bodies in this world; their colliders go first, then our bodies.
    m_gridColliders.clear();
    // PhysicsWorld owns the bodies, and they have to go while the Box2D world they live in still
    // exists.
    m_bodies.clear();
    m_world.reset();
}

void PhysicsWorld::setLayersCollide(int a, int b, bool on) {
    // Refiltering visits every fixture, so a call that changes nothing stops here. Loading a
    // collision matrix makes 32 such calls per entry, many of which may change nothing.
    if (m_layers.collides(a, b) == on) return;
    m_layers.setCollides(a, b, on);
    refilterAll();
}

void PhysicsWorld::refilter(b2Fixture* fixture) {
    fixture->Refilter();
}

void PhysicsWorld::refilterAll() {
    // Box2D consults the filter when a contact is created or has been flagged. Without this pass,
    // contacts that already exist would keep the answer from the old table.
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    m_world->SetGravity(b2Vec2(g.x, g.y));
    // A sleeping body is not integrated, so dynamic bodies are woken to feel the new gravity.
    for (auto& b : m_bodies) b->box2d()->SetAwake(b->type() == BodyType::Dynamic);
}

void PhysicsWorld::syncGridShapes() const {
    for (const auto& g : m_gridColliders) g->grid()->syncShapes();
}

void PhysicsWorld::parkLoneKinematicBodies() {
    // Collects the layers on which an enabled dynamic body has a live fixture. Box2D makes
    // contacts only where at least one of the two bodies is dynamic, so these are the only layers
    // that matter to a kinematic body.
    uint32_t dynamicLayers = 0;
    for (const auto& b : m_bodies)
        if (b->m_enabled && b->m_body->GetType() == b2_dynamicBody)
            for (const auto& c : b->colliders())
                if (c->fixture()) dynamicLayers |= LayerMask::of(c->layer()).value;
    for (const auto& b : m_bodies) {
        if (b->m_body->GetType() != b2_kinematicBody) continue;
        const b2Body& body = *b->m_body;
        // A body that moves or spins is never parked, and neither is any body once raycastBox2d()
        // has asked for Box2D to hold everything.
        bool lone =
            !m_box2dHoldsAll && body.GetLinearVelocity() == b2Vec2_zero && body.GetAngularVelocity() == 0;
        // One collider that can meet a dynamic layer keeps the whole body in. With a dynamic body
        // on layer 3 only (0x8), a collider whose collision mask is 0x20 does not prevent parking,
        // but one with 0x28 does.
        for (size_t i = 0; lone && i < b->colliders().size(); ++i)
            lone = (m_layers.collisionMask(b->colliders()[i]->layer()).value & dynamicLayers) == 0;
        // Decided afresh before each step, so a parked body returns as soon as it gets a velocity
        // or a dynamic body appears on a layer it collides with.
        b->setParked(lone);
    }
}

void PhysicsWorld::step() {
    // Grid shapes and parking must be settled before Step(), since Box2D collides against whatever
    // fixtures it holds at that moment.
    syncGridShapes();
    parkLoneKinematicBodies();
    m_events.clear();
    m_world->Step(m_def.fixedStep, m_def.velocityIterations, m_def.positionIterations);
    // Parked bodies stood still in the step: their last placing synced them.
    for (auto& b : m_bodies)
        if (b->type() != BodyType::Static && b->enabled() && !b->m_parked) b->syncProxies();
    // Handlers may destroy colliders, which blanks their pending events (see dropEventsOf).
    for (size_t i = 0; i < m_events.size() && m_onCollisionEnter; ++i) {
        if (m_events[i].first && m_events[i].second)
            m_onCollisionEnter(*m_events[i].first, *m_events[i].second);
        // Both pointers are tested again because the first handler may have destroyed either
        // collider.
        if (m_events[i].first && m_events[i].second)
            m_onCollisionEnter(*m_events[i].second, *m_events[i].first);
    }
    m_events.clear();
}

// Blanks entries instead of erasing them, because step() may be walking the list by index while a
// handler destroys a collider.
void PhysicsWorld::dropEventsOf(const Collider* c) {
    for (auto& e : m_events)
        if (e.first == c || e.second == c) e = {nullptr, nullptr};
}

PhysicsBody* PhysicsWorld::createBody(const BodyDef& def) {
    // The world owns the body. Holding it through a unique_ptr keeps the returned pointer valid
    // when the vector grows.
    m_bodies.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, def)));
    return m_bodies.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(),
                           [&](const std::unique_ptr<PhysicsBody>& p) { return p.get() == body; });
    if (it != m_bodies.end()) m_bodies.erase(it);
}

Collider* PhysicsWorld::createGridCollider(GridShape& grid, const ColliderDef& def) {
    m_gridColliders.push_back(std::unique_ptr<Collider>(new Collider(*this, nullptr, &grid, def)));
    return m_gridColliders.back().get();
}

void PhysicsWorld::destroyGridCollider(Collider* collider) {
    // Has to come before the erase, or a queued contact would be left pointing at a destroyed
    // collider.
    dropEventsOf(collider);
    auto it = std::find_if(m_gridColliders.begin(), m_gridColliders.end(),
                           [&](const std::unique_ptr<Collider>& p) { return p.get() == collider; });
    if (it != m_gridColliders.end()) m_gridColliders.erase(it);
}

void PhysicsWorld::countTreeLayer(int layer, int delta) {
    // Layers outside the mask's 32 bits match no query.
    if (layer < 0 || layer >= 32) return;
    // The bit of a layer is set exactly while its count is above zero. When layer 4 goes from one
    // collider to two, 0x10 stays set, and it is cleared only when the last one leaves.
    int& n = m_treeLayerCount[size_t(layer)];
    n += delta;
    if (n > 0)
        m_treeLayers |= 1u << layer;
    else
        m_treeLayers &= ~(1u << layer);
}

bool PhysicsWorld::pointInBodies(Vec2 p, LayerMask mask, Collider** found) const {
    *found = nullptr;
    if (!treeHolds(mask)) return false;
    // b2DynamicTree::Query calls QueryCallback for each candidate and stops when it returns false.
    // The first match ends the search, so with overlapping bodies the tree's order decides which
    // one is found.
    struct Query {
        const b2DynamicTree* tree;
        b2Vec2 p;
        LayerMask mask;
        Collider* found = nullptr;
        bool QueryCallback(int32 id) {
            auto* c = static_cast<Collider*>(tree->GetUserData(id));
            // The tree compares bounding boxes only, so the fixture itself is asked whether it
            // really holds the point.
            if (!inMask(c, mask) || !c->fixture()->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } q{m_queryTree.get(), b2Vec2(p.x, p.y), mask, nullptr};
    b2AABB box;
    box.lowerBound = box.upperBound = q.p;
    m_queryTree->Query(&q, box);
    *found = q.found;
    return q.found != nullptr;
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
    // The movers' rays: along an axis, of a usable length, for one grid and no bodies. The steps
    // below with what cannot happen then left out.
    const bool axis = (direction.x == 0 && std::fabs(direction.y) == 1) ||
                      (direction.y == 0 && std::fabs(direction.x) == 1);
    // The axis test already rejects a NaN direction and the comparisons reject a NaN length, which
    // leaves only the origin to check for being finite. Everything else takes the general path.
    if (axis && m_gridColliders.size() == 1 && !treeHolds(mask) && length > 0 && length <= kMaxRayLength &&
        finite(origin)) {
        Collider& g = *m_gridColliders.front();
        const Vec2 end = origin + direction * length;
        const float pad = rayBoxPad(origin, length);
        const Bounds2D& b = g.grid()->cellBounds();
        if (std::max(origin.x, end.x) + pad < b.min.x || std::min(origin.x, end.x) - pad > b.max.x ||
            std::max(origin.y, end.y) + pad < b.min.y || std::min(origin.y, end.y) - pad > b.max.y ||
            !g.active() || !inMask(&g, mask))
            return {};
        float dist;
        Vec2 n;
        switch (g.grid()->raycastFrom(origin, direction, length, dist, n)) {
            case GridShape::RayStart::Inside:
                // A ray that starts inside a collider hits at distance 0, with a normal pointing
                // back along the ray.
                return {&g, origin, -direction, 0};
            case GridShape::RayStart::Hit:
                return {&g, origin + direction * dist, n, dist};
            case GridShape::RayStart::Miss:
                break;
        }
        return {};
    }
    return raycastAny(origin, direction, length, mask);
}

RaycastHit PhysicsWorld::raycastAny(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
    RaycastHit best;
    if (badInput("raycast", origin, direction)) return {};
    // The movers' directions are unit vectors already; dividing by 1 would change nothing.
    Vec2 d = direction.sqrLength() == 1 ? direction : direction.normalized();
    // A negative, zero or NaN length, or a direction that normalizes to zero, turns the ray into a
    // point test at the origin. The length is not covered by badInput(), so NaN has to be caught
    // here.
    if (!(length > 0) || d == Vec2{}) length = 0;
    length = std::min(length, kMaxRayLength);
    // Grids whose cells the ray's box misses can neither hold the origin nor be hit.
    const Vec2 end = origin + d * length;
    const float pad = rayBoxPad(origin, length);
    const Vec2 lo{std::min(origin.x, end.x) - pad, std::min(origin.y, end.y) - pad};
    const Vec2 hi{std::max(origin.x, end.x) + pad, std::max(origin.y, end.y) + pad};
    auto near = [&](const Collider& g) {
        const Bounds2D& b = g.grid()->cellBounds();
        return hi.x >= b.min.x && lo.x <= b.max.x && hi.y >= b.min.y && lo.y <= b.max.y && g.active() &&
               inMask(&g, mask);
    };
    Collider* inside = nullptr;
    // Returning here also keeps castInTree() from dividing by a zero length.
    if (length == 0) {
        for (const auto& g : m_gridColliders)
            if (near(*g) && g->grid()->overlapPoint(origin)) return {g.get(), origin, -d, 0};
        if (treeHolds(mask) && pointInBodies(origin, mask, &inside)) return {inside, origin, -d, 0};
        return best;
    }
    // One call per grid asks both whether it holds the origin and where the ray enters it. The
    // first grid holding the origin is the answer whatever earlier grids' walks found, and a box
    // holding it beats every walk, as when the origin tests all come first.
    float maxDist = length;
    const Collider* hitGrid = nullptr;
    Vec2 hitNormal;
    for (const auto& g : m_gridColliders) {
        if (!near(*g)) continue;
        float dist;
        Vec2 n;
        // Passing maxDist shortens the ray for each later grid. If a ray of length 10 hits one
        // grid at 6, the next is asked for 6 units only, and a hit at 4 then takes over.
        const GridShape::RayStart r = g->grid()->raycastFrom(origin, d, maxDist, dist, n);
        if (r == GridShape::RayStart::Inside) return {g.get(), origin, -d, 0};
        if (r == GridShape::RayStart::Hit) {
            hitGrid = g.get();
            hitNormal = n;
            maxDist = dist;
        }
    }
    // Tested before the grid hit is used, because a body holding the origin is nearer than any
    // surface along the ray.
    if (treeHolds(mask) && pointInBodies(origin, mask, &inside)) return {inside, origin, -d, 0};

    if (hitGrid) best = {const_cast<Collider*>(hitGrid), origin + d * maxDist, hitNormal, maxDist};
    if (treeHolds(mask)) castInTree(origin, d, length, maxDist, mask, best);
    return best;
}

// Replaces `best` only if a body is hit within maxDist, the distance of the nearest grid hit so
// far. Otherwise `best` is left as the caller filled it.
void PhysicsWorld::castInTree(Vec2 origin, Vec2 d, float length, float maxDist, LayerMask mask,
                              RaycastHit& best) const {
    struct Cast {
        const b2DynamicTree* tree;
        LayerMask mask;
        Collider* hit = nullptr;
        float fraction = 0;
        b2Vec2 normal{0, 0};
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            auto* c = static_cast<Collider*>(tree->GetUserData(id));
            // Returning the current maxFraction goes on with the ray unchanged. Returning the
            // hit's fraction, as below, clips the ray, so any later hit must be at least as near.
            if (!inMask(c, mask)) return in.maxFraction;
            b2RayCastOutput out;
            if (!c->fixture()->RayCast(&out, in, 0)) return in.maxFraction;
            hit = c;
            fraction = out.fraction;
            normal = out.normal;
            return out.fraction;
        }
    } cast{m_queryTree.get(), mask, nullptr, 0, {0, 0}};
    b2RayCastInput in;
    in.p1.Set(origin.x, origin.y);
    in.p2.Set(origin.x + d.x * length, origin.y + d.y * length);
    // Fractions refer to the full length, not to maxDist. With length 10 and a grid hit at 6, the
    // cast stops at fraction 0.6, and a body found at 0.45 lies at distance 4.5.
    in.maxFraction = maxDist / length;
    // Far from the origin a short ray can vanish in float rounding; Box2D asserts on empty segments.
    if ((in.p2 - in.p1).LengthSquared() > 0) m_queryTree->RayCast(&cast, in);
    if (cast.hit) {
        float dist = cast.fraction * length;
        best = {cast.hit, origin + d * dist, {cast.normal.x, cast.normal.y}, dist};
    }
}

void PhysicsWorld::keepEveryGridCell() const {
    for (const auto& g : m_gridColliders) g->grid()->keepEveryCell();
    // Runs after every grid has been told to keep its cells, so that the shapes reflect that
    // before Box2D is queried.
    syncGridShapes();
    if (!m_box2dHoldsAll) {
        // The flag also stops parkLoneKinematicBodies() from parking again, so the bodies released
        // here stay in for later steps.
        m_box2dHoldsAll = true;
        for (const auto& b : m_bodies) b->setParked(false);
    }
}

// Answers through Box2D's own world instead of the grids and the query tree. It is const, yet the
// first call has a lasting effect, because grid cells and kinematic bodies are kept in Box2D from
// then on.
RaycastHit PhysicsWorld::raycastBox2d(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
    keepEveryGridCell();
    if (badInput("raycast", origin, direction)) return {};
    Vec2 d = direction.normalized();
    if (!(length > 0) || d == Vec2{}) length = 0;
    length = std::min(length, kMaxRayLength);
    // Box2D's ray cast skips shapes holding the start and asserts on empty segments: test the point first.
    struct Query {
        b2Vec2 p;
        LayerMask mask;
        Collider* found = nullptr;
        bool ReportFixture(b2Fixture* f) {
            Collider* c = colliderOf(f);
            if (!c || !inMask(c, mask) || !f->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } q{b2Vec2(origin.x, origin.y), mask, nullptr};
    // Box2D needs an object derived from b2QueryCallback, so this one merely forwards to the query
    // above.
    struct : b2QueryCallback {
        Query* q;
        bool ReportFixture(b2Fixture* f) override { return q->ReportFixture(f); }
    } qcb;
    qcb.q = &q;
    b2AABB box;
    box.lowerBound = box.upperBound = q.p;
    m_world->QueryAABB(&qcb, box);
    if (q.found) return {q.found, origin, -d, 0};
    if (length == 0) return {};

    struct : b2RayCastCallback {
        LayerMask mask;
        Collider* hit = nullptr;
        b2Vec2 point, normal;
        float fraction = 0;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider* c = colliderOf(f);
            // For Box2D, -1 means that this fixture is ignored and the ray goes on, whereas
            // returning the fraction cuts the ray there. Fixtures are not reported in order of
            // distance, and the cutting is what leaves the nearest hit in the fields.
            if (!c || !inMask(c, mask)) return -1;
            hit = c;
            point = p;
            normal = n;
            fraction = fr;
            return fr;
        }
    } cast;
    cast.mask = mask;
    b2Vec2 end(origin.x + d.x * length, origin.y + d.y * length);
    // At x = 1e6 neighbouring floats are 0.0625 apart, so a ray of length 0.01 along x ends where
    // it starts, and the answer is a miss.
    if ((end - q.p).LengthSquared() > 0) m_world->RayCast(&cast, q.p, end);
    if (!cast.hit) return {};
    return {cast.hit, {cast.point.x, cast.point.y}, {cast.normal.x, cast.normal.y}, cast.fraction * length};
}

Collider* PhysicsWorld::overlapPoint(Vec2 p, LayerMask mask) const {
    if (badInput("overlapPoint", p)) return nullptr;
    // A grid holding the point wins over any body there, and among grids the one created first
    // wins.
    for (const auto& g : m_gridColliders)
        if (g->active() && inMask(g.get(), mask) && g->grid()->overlapPoint(p)) return g.get();
    Collider* c = nullptr;
    // The result can be ignored, since pointInBodies() sets c to null on a miss.
    pointInBodies(p, mask, &c);
    return c;
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) const {
    if (badInput("overlapCircle", center, {}, radius)) return nullptr;
    // The sign of the radius is dropped, as a negative one would turn the query box below inside
    // out.
    radius = std::fabs(radius);
    for (const auto& g : m_gridColliders)
        if (g->active() && inMask(g.get(), mask) && g->grid()->overlapCircle(center, radius)) return g.get();
    struct Query {
        const b2DynamicTree* tree;
        b2Vec2 c;
        float r;
        LayerMask mask;
        Collider* found = nullptr;
        bool QueryCallback(int32 id) {
            auto* col = static_cast<Collider*>(tree->GetUserData(id));
            // The box around the circle also lets in shapes near its corners. With radius 1,
            // something at an offset of (0.9, 0.9) is inside the box but about 1.27 away, and
            // circleTouches() turns it down.
            if (!inMask(col, mask) || !circleTouches(col->fixture(), c, r)) return true;
            found = col;
            return false;
        }
    } q{m_queryTree.get(), b2Vec2(center.x, center.y), radius, mask, nullptr};
    if (!treeHolds(mask)) return nullptr;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    m_queryTree->Query(&q, box);
    return q.found;
}

}  // namespace bc
