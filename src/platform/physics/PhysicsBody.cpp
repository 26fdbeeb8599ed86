/*
 * Wraps a Box2D body, owns its colliders and keeps an authored mass in place of the one Box2D
 * derives from shape areas. Operations that make Box2D recompute mass are followed by applyMass,
 * which restores the authored value. Non-finite positions, velocities, forces and impulses are
 * refused before they reach Box2D. Moving the body by hand also moves its colliders' query
 * proxies, so the world's queries don't lag behind. Whether Box2D sees the body as enabled depends
 * on two flags, enabled and parked.
 */
#include "platform/physics/PhysicsBody.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace bc {

namespace {
// A NaN reaching Box2D corrupts its tree; refuse it with one line per kind of write.
bool refuse(const char* what, Vec2 v, float a = 0) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(a)) return false;
    logWarn(std::string("physics: non-finite ") + what + " ignored");
    return true;
}

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_dynamicBody;
}
}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, const BodyDef& def)
    : m_world(&world), m_mass(1), m_enabled(def.enabled), m_userData(def.userData) {
    b2BodyDef bd;
    bd.type = toBox2d(def.type);
    // If either the position or the angle is refused, both keep Box2D's defaults: the origin and
    // angle 0.
    if (!refuse("body position", def.position, def.angle)) {
        bd.position.Set(def.position.x, def.position.y);
        bd.angle = def.angle;
    }
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.fixedRotation = def.fixedRotation;
    bd.enabled = def.enabled;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.box2d().CreateBody(&bd);
    // Comes after CreateBody because applying the mass needs the Box2D body.
    setMass(def.mass);
}

PhysicsBody::~PhysicsBody() {
    // Each collider's destructor destroys its fixture through m_body, so the colliders must go
    // while that body still exists.
    m_colliders.clear();
    m_world->box2d().DestroyBody(m_body);
}

BodyType PhysicsBody::type() const {
    switch (m_body->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        default:
            return BodyType::Dynamic;
    }
}

void PhysicsBody::setType(BodyType type) {
    if (type == this->type()) return;
    // Parking ends first, so the new type starts with Box2D's enabled state matching m_enabled
    // again.
    setParked(false);
    m_body->SetType(toBox2d(type));
    applyMass();
}

void PhysicsBody::setMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with zero and negative masses.
    if (!(mass > 0) || !std::isfinite(mass)) {
        logWarn("physics: body mass " + std::to_string(mass) + " is not positive, using 1");
        mass = 1;
    }
    m_mass = mass;
    applyMass();
}

// Lets Box2D compute mass and inertia from the shapes, then scales the inertia by the ratio of
// masses. Shapes totalling mass 4 on a body of authored mass 2 keep half their inertia. When the
// shapes give no mass, the inertia is 0. Static and kinematic bodies are left alone.
void PhysicsBody::applyMass() {
    if (m_body->GetType() != b2_dynamicBody) return;
    m_body->ResetMassData();
    b2MassData md;
    m_body->GetMassData(&md);
    // Box2D gives rotational inertia about the body origin; scaling keeps the shape's distribution.
    md.I = md.mass > 0 ? md.I * (m_mass / md.mass) : 0;
    md.mass = m_mass;
    m_body->SetMassData(&md);
}

float PhysicsBody::gravityScale() const {
    return m_body->GetGravityScale();
}
void PhysicsBody::setGravityScale(float s) {
    m_body->SetGravityScale(s);
    // A sleeping body is not simulated, so without waking it the new gravity would not show.
    m_body->SetAwake(true);
}
bool PhysicsBody::fixedRotation() const {
    return m_body->IsFixedRotation();
}
void PhysicsBody::setFixedRotation(bool on) {
    m_body->SetFixedRotation(on);
    // Box2D recomputes the mass data when this flag changes, so the authored mass has to be put
    // back.
    applyMass();
}

void PhysicsBody::setDamping(float linear, float angular) {
    m_body->SetLinearDamping(linear);
    m_body->SetAngularDamping(angular);
}

Vec2 PhysicsBody::position() const {
    const b2Vec2& p = m_body->GetPosition();
    return {p.x, p.y};
}
void PhysicsBody::setPosition(Vec2 p) {
    setTransform(p, m_body->GetAngle());
}
float PhysicsBody::angle() const {
    return m_body->GetAngle();
}
void PhysicsBody::setAngle(float radians) {
    setTransform(position(), radians);
}
void PhysicsBody::setTransform(Vec2 p, float radians) {
    if (refuse("position", p, radians)) return;
    const b2Vec2& cur = m_body->GetPosition();
    // Writing the current transform again must not wake a resting body, so an exact match ends
    // here.
    if (cur.x == p.x && cur.y == p.y && m_body->GetAngle() == radians) return;
    m_body->SetTransform(b2Vec2(p.x, p.y), radians);
    // Box2D's SetTransform does not wake a sleeping body by itself.
    if (m_body->GetType() != b2_staticBody) m_body->SetAwake(true);
    syncProxies();
}

Vec2 PhysicsBody::velocity() const {
    const b2Vec2& v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}
void PhysicsBody::setVelocity(Vec2 v) {
    if (!refuse("velocity", v)) m_body->SetLinearVelocity(b2Vec2(v.x, v.y));
}
float PhysicsBody::angularVelocity() const {
    return m_body->GetAngularVelocity();
}
void PhysicsBody::setAngularVelocity(float w) {
    if (!refuse("angular velocity", {}, w)) m_body->SetAngularVelocity(w);
}
void PhysicsBody::addForce(Vec2 f) {
    if (!refuse("force", f)) m_body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}
void PhysicsBody::addImpulse(Vec2 j) {
    if (!refuse("impulse", j)) m_body->ApplyLinearImpulseToCenter(b2Vec2(j.x, j.y), true);
}

void PhysicsBody::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    // A parked body stays disabled in Box2D even when it is enabled here. m_enabled is already
    // updated, so the rebuilds below see the new state and create or remove fixtures and proxies
    // accordingly.
    m_body->SetEnabled(on && !m_parked);
    for (auto& c : m_colliders) c->rebuild();
}

Collider* PhysicsBody::createCollider(const ColliderDef& def) {
    // The constructor is private to Collider's friends, which rules out make_unique. The returned
    // pointer stays valid as the vector grows, until destroyCollider or the body's end.
    m_colliders.push_back(std::unique_ptr<Collider>(new Collider(*m_world, this, nullptr, def)));
    Collider* c = m_colliders.back().get();
    c->rebuild();
    return c;
}

void PhysicsBody::destroyCollider(Collider* collider) {
    auto it = std::find_if(m_colliders.begin(), m_colliders.end(),
                           [&](const std::unique_ptr<Collider>& p) { return p.get() == collider; });
    // Null or another body's collider matches nothing and is ignored.
    if (it == m_colliders.end()) return;
    m_colliders.erase(it);
    // Erasing the collider destroyed its fixture, after which Box2D's mass reflects only the
    // remaining shapes.
    applyMass();
}

void PhysicsBody::setParked(bool on) {
    if (m_parked == on) return;
    m_parked = on;
    // While the body is disabled only the flag is recorded, and setEnabled takes it into account
    // later.
    if (m_enabled) m_body->SetEnabled(!on);
}

void PhysicsBody::syncProxies() {
    for (auto& c : m_colliders) c->syncProxy();
}

}  // namespace bc
