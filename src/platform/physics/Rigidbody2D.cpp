/*
 * Ties a game object's rigid body settings to the physics body that PhysicsService keeps for it.
 * The public fields hold the wanted settings; onCreated acquires the body, starts listening for
 * transform changes and pushes the fields to it. After that the setters write both field and body,
 * while velocity, forces and position go straight to the body and have no field behind them.
 * release gives the body back and clears both pointers, which the other methods test before they
 * act.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"

using bc::Rigidbody2D;

// A change made through these fields alone does not reach a live body; applySettings or a setter
// has to carry it over.
BC_COMPONENT(Rigidbody2D) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("freezeRotation", &Rigidbody2D::freezeRotation);
}

namespace bc {

namespace {
BodyType toBodyType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return BodyType::Kinematic;
        case RigidbodyType2D::Static:
            return BodyType::Static;
        // Dynamic also catches numbers outside the enum.
        default:
            return BodyType::Dynamic;
    }
}
}  // namespace

// m_service and m_body are left out on purpose: they stay null, so two components never release
// the same body. The copy gets its own in onCreated.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      gravityScale(o.gravityScale),
      linearDrag(o.linearDrag),
      angularDrag(o.angularDrag),
      freezeRotation(o.freezeRotation) {}

Rigidbody2D::~Rigidbody2D() {
    release();
}

void Rigidbody2D::onCreated() {
    m_service = &PhysicsService::of(world());
    m_body = m_service->acquireBody(gameObject());
    gameObject().addTransformListener(this);
    // Comes last because it does nothing until m_body is set.
    applySettings();
}

void Rigidbody2D::onEnabled() {
    if (m_service) m_service->syncBodyActive(gameObject());
}

void Rigidbody2D::onDisabled() {
    if (m_service) m_service->syncBodyActive(gameObject());
}

void Rigidbody2D::onDestroyed() {
    // Stop listening first, since onTransformChanged dereferences m_body.
    gameObject().removeTransformListener(this);
    release();
}

void Rigidbody2D::release() {
    // A second call ends here, so the destructor can follow onDestroyed without releasing twice.
    if (!m_service) return;
    // Colliders left on the object keep a static body, as they would without a rigid body.
    if (m_body) m_body->setType(BodyType::Static);
    m_service->releaseBody(gameObject());
    m_service = nullptr;
    m_body = nullptr;
}

void Rigidbody2D::onTransformChanged() {
    if (m_service) m_service->syncBodyFromTransform(gameObject(), *m_body);
}

void Rigidbody2D::applySettings() {
    if (!m_body) return;
    m_body->setType(toBodyType(bodyType));
    m_body->setMass(mass);
    m_body->setGravityScale(gravityScale);
    m_body->setFixedRotation(freezeRotation);
    m_body->setDamping(linearDrag, angularDrag);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    // The field is written even without a body, so a type set before creation is applied by
    // onCreated.
    bodyType = t;
    if (m_body) m_body->setType(toBodyType(t));
}

void Rigidbody2D::setMass(float m) {
    mass = m;
    if (m_body) m_body->setMass(m);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale = s;
    if (m_body) m_body->setGravityScale(s);
}

Vec2 Rigidbody2D::velocity() const {
    return m_body ? m_body->velocity() : Vec2{};
}
void Rigidbody2D::setVelocity(Vec2 v) {
    // Without a body the velocity is dropped, not kept for later.
    if (m_body) m_body->setVelocity(v);
}
float Rigidbody2D::angularVelocity() const {
    // The body works in radians per second, this class in degrees: pi from the body reads as 180.
    return m_body ? m_body->angularVelocity() * 180.f / kPi : 0;
}
void Rigidbody2D::setAngularVelocity(float d) {
    if (m_body) m_body->setAngularVelocity(d * kPi / 180.f);
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse)
        m_body->addImpulse(f);
    else
        m_body->addForce(f);
}

Vec2 Rigidbody2D::position() const {
    return m_body ? m_body->position() : Vec2{};
}

}  // namespace bc
