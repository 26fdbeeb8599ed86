/*
 * Keeps one shape's settings in step with two things derived from them: a Box2D fixture for
 * contacts and a proxy in the world's own query tree. Geometry changes go through rebuild, which
 * discards both and makes them again only while the collider is active; trigger and layer changes
 * alter the existing fixture in place. A collider with a grid has neither, and passes trigger,
 * enabled and layer changes on to the GridShape. The world's count of shapes per layer must follow
 * the proxy whenever it is created, moved to another layer or destroyed.
 */
#include "platform/physics/Collider.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/GridShape.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace bc {

namespace {
// Box2D rejects degenerate shapes with an assert; keep every size usable.
constexpr float kMinExtent = 0.001f;
}  // namespace

Collider::Collider(PhysicsWorld& world, PhysicsBody* body, GridShape* grid, const ColliderDef& def)
    : m_world(&world), m_body(body), m_grid(grid), m_def(def) {
    if (m_grid) m_def.shape = ColliderShape::Grid;
}

Collider::~Collider() {
    removeFixture();
}

namespace {
// The flag is shared by the radius, size and offset setters, so the warning appears once per run.
// A refused value leaves the previous setting and the fixture untouched.
bool refused(float a, float b = 0) {
    if (std::isfinite(a) && std::isfinite(b)) return false;
    static bool told = false;
    if (!told) logWarn("physics: non-finite collider radius, size or offset ignored");
    told = true;
    return true;
}
}  // namespace

void Collider::setRadius(float r) {
    if (refused(r)) return;
    m_def.radius = r;
    rebuild();
}
void Collider::setSize(Vec2 s) {
    if (refused(s.x, s.y)) return;
    m_def.size = s;
    rebuild();
}
void Collider::setOffset(Vec2 o) {
    if (refused(o.x, o.y)) return;
    m_def.offset = o;
    rebuild();
}
void Collider::setTrigger(bool on) {
    // Without a fixture the flag is only stored, and the next rebuild copies it into the new one.
    if (m_def.isTrigger == on) return;
    m_def.isTrigger = on;
    if (m_grid)
        m_grid->colliderChanged(*this);
    else if (m_fixture)
        m_fixture->SetSensor(on);
}
void Collider::setEnabled(bool on) {
    if (m_def.enabled == on) return;
    m_def.enabled = on;
    if (m_grid)
        m_grid->colliderChanged(*this);
    else
        rebuild();
}
int Collider::layer() const {
    return m_owner ? m_owner->layer() : m_def.layer;
}
const std::string& Collider::tag() const {
    return m_owner ? m_owner->tag() : m_def.tag;
}

// The effective layer can switch between the definition's and the owner's here, so it is compared
// before and after; refiltering is needed only if it differs.
void Collider::setOwner(GameObject* owner) {
    int before = layer();
    m_owner = owner;
    if (layer() != before) layerChanged();
}

void Collider::setLayer(int layer) {
    if (m_def.layer == layer) return;
    m_def.layer = layer;
    // With an owner set, the stored layer is hidden behind the owner's and takes effect only once
    // the owner is cleared.
    if (!m_owner) layerChanged();
}

void Collider::layerChanged() {
    // m_proxyLayer remembers which layer the proxy was counted on, because by now layer() returns
    // the new one and the old count could not be found from it.
    if (m_proxy >= 0 && layer() != m_proxyLayer) {
        m_world->countTreeLayer(m_proxyLayer, -1);
        m_proxyLayer = layer();
        m_world->countTreeLayer(m_proxyLayer, 1);
    }
    if (m_grid)
        m_grid->colliderChanged(*this);
    else if (m_fixture)
        PhysicsWorld::refilter(m_fixture);
}

bool Collider::active() const {
    return m_def.enabled && (!m_body || m_body->enabled());
}

Bounds2D Collider::bounds() const {
    if (!m_body) return {};
    const b2Transform& xf = m_body->box2d()->GetTransform();
    if (m_def.shape == ColliderShape::Circle) {
        b2Vec2 c = b2Mul(xf, b2Vec2(m_def.offset.x, m_def.offset.y));
        float r = std::fabs(m_def.radius);
        return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    }
    float hx = std::fabs(m_def.size.x) * 0.5f, hy = std::fabs(m_def.size.y) * 0.5f;
    Bounds2D b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    // Bit 0 of i picks the x side and bit 1 the y side, giving the four corners. For size (2, 1)
    // on a body turned by 90 degrees, corner (1, 0.5) lands at (-0.5, 1), so the result spans 0.5
    // either way in x and 1 in y.
    for (int i = 0; i < 4; ++i) {
        b2Vec2 local(m_def.offset.x + ((i & 1) ? hx : -hx), m_def.offset.y + ((i & 2) ? hy : -hy));
        b2Vec2 w = b2Mul(xf, local);
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

// Both handles are reset after release, so calling this again, or on an inactive collider that has
// neither, does nothing.
void Collider::removeFixture() {
    if (m_proxy >= 0) {
        m_world->m_queryTree->DestroyProxy(m_proxy);
        m_world->countTreeLayer(m_proxyLayer, -1);
        m_proxy = -1;
    }
    if (m_fixture) {
        m_world->dropEventsOf(this);
        m_body->box2d()->DestroyFixture(m_fixture);
        m_fixture = nullptr;
    }
}

void Collider::rebuild() {
    if (m_grid || !m_body) return;
    // The setters refuse such values, so they can only come from the definition given at creation.
    // One bad number resets radius, size and offset together.
    if (!std::isfinite(m_def.radius) || !std::isfinite(m_def.size.x) || !std::isfinite(m_def.size.y) ||
        !std::isfinite(m_def.offset.x) || !std::isfinite(m_def.offset.y)) {
        logWarn("physics: collider with a non-finite radius, size or offset; using radius 0.5, size (1, 1)");
        m_def.radius = 0.5f;
        m_def.size = {1, 1};
        m_def.offset = {};
    }
    removeFixture();
    if (active()) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fd;
        if (m_def.shape == ColliderShape::Circle) {
            circle.m_p.Set(m_def.offset.x, m_def.offset.y);
            circle.m_radius = std::max(std::fabs(m_def.radius), kMinExtent);
            fd.shape = &circle;
        } else {
            // Negative sizes count by magnitude, and a size of 0 gives a half extent of 0.001, a
            // box 0.002 wide.
            float hx = std::max(std::fabs(m_def.size.x) * 0.5f, kMinExtent);
            float hy = std::max(std::fabs(m_def.size.y) * 0.5f, kMinExtent);
            box.SetAsBox(hx, hy, b2Vec2(m_def.offset.x, m_def.offset.y), 0);
            fd.shape = &box;
        }
        // The density only has to be positive, so that Box2D derives a mass and inertia for
        // applyMass to rescale to the authored mass.
        fd.density = 1;
        fd.friction = m_def.friction;
        fd.restitution = m_def.bounciness;
        fd.isSensor = m_def.isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_fixture = m_body->box2d()->CreateFixture(&fd);
        b2AABB aabb;
        m_fixture->GetShape()->ComputeAABB(&aabb, m_body->box2d()->GetTransform(), 0);
        m_proxy = m_world->m_queryTree->CreateProxy(aabb, this);
        m_proxyCenter = {aabb.GetCenter().x, aabb.GetCenter().y};
        m_proxyLayer = layer();
        m_world->countTreeLayer(m_proxyLayer, 1);
    }
    // Needed even when no fixture was made: Box2D recomputes the body's mass from its shapes when
    // one is added or removed, which overwrites the authored mass.
    m_body->applyMass();
}

void Collider::syncProxy() {
    if (m_proxy < 0 || !m_fixture) return;
    b2AABB aabb;
    m_fixture->GetShape()->ComputeAABB(&aabb, m_body->box2d()->GetTransform(), 0);
    // The way it went since the last move: the tree then grows the box ahead of a mover, which keeps
    // a character running on inside its box for a few frames instead of being re-inserted every frame.
    const b2Vec2 center = aabb.GetCenter();
    // Not moved since: the grown box stays as it is (the tree would shrink it back to the shape).
    if (center.x == m_proxyCenter.x && center.y == m_proxyCenter.y &&
        m_world->m_queryTree->GetFatAABB(m_proxy).Contains(aabb))
        return;
    // A box turning about its own centre can outgrow its stored box without the centre moving; it
    // arrives here with a zero displacement.
    m_world->m_queryTree->MoveProxy(m_proxy, aabb, center - b2Vec2(m_proxyCenter.x, m_proxyCenter.y));
    m_proxyCenter = {center.x, center.y};
}

}  // namespace bc
