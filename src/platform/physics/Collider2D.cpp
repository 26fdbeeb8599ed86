/*
 * Ties a collider component to a Collider on the body its object shares with other physics
 * components. The first enable builds the shape; later disables and enables only switch it, and
 * unbuild gives it and the body back. Apply carries the trigger flag, layer, geometry and object
 * scale over to the shape, and does nothing until build has run.
 */
#include "platform/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"

namespace bc {

Collider2D::~Collider2D() {
    unbuild();
}

Bounds2D Collider2D::bounds() const {
    return m_collider ? m_collider->bounds() : Bounds2D{};
}

void Collider2D::setTrigger(bool on) {
    isTrigger = on;
    if (m_collider) m_collider->setTrigger(on);
}

void Collider2D::setOffset(Vec2 o) {
    offset = o;
    apply();
}

void Collider2D::onCreated() {
    gameObject().addTransformListener(this);
}

void Collider2D::onEnabled() {
    // The collider survives a disable, so it is built once, and apply then picks up fields written
    // while it was off.
    if (!m_collider) build();
    if (m_collider) {
        m_collider->setEnabled(true);
        apply();
    }
    if (m_service) m_service->syncBodyActive(gameObject());
}

void Collider2D::onDisabled() {
    if (m_collider) m_collider->setEnabled(false);
    if (m_service) m_service->syncBodyActive(gameObject());
}

void Collider2D::onDestroyed() {
    gameObject().removeTransformListener(this);
    unbuild();
}

void Collider2D::onTransformChanged() {
    // Transform changes made while the service writes back are skipped, so they are not fed into
    // the body again.
    if (!m_service || m_service->writingBack()) return;
    if (m_collider)
        m_service->syncBodyFromTransform(gameObject(), *m_collider->body());
    else
        m_service->syncBodyFromTransform(gameObject());
    apply();  // the scale may have changed
}

void Collider2D::build() {
    m_service = &PhysicsService::of(world());
    PhysicsBody* body = m_service->acquireBody(gameObject());
    ColliderDef def = shapeDef();
    def.isTrigger = isTrigger;
    def.userData = this;
    m_collider = body->createCollider(def);
    m_collider->setOwner(&gameObject());
    // setOwner has already moved the shape to the object's layer; recording it keeps the apply
    // below from reporting a change.
    m_appliedLayer = gameObject().layer();
    m_service->addCollider(this);
    apply();
}

void Collider2D::unbuild() {
    // Runs from both onDestroyed and the destructor; the cleared service pointer turns the second
    // call into a no-op. The collider goes before the body is released, since it is destroyed
    // through that body.
    if (!m_service) return;
    m_service->removeCollider(this);
    if (m_collider) {
        m_collider->body()->destroyCollider(m_collider);
        m_collider = nullptr;
        m_service->releaseBody(gameObject());
    }
    m_service = nullptr;
}

void Collider2D::apply() {
    if (!m_collider) return;
    if (m_collider->isTrigger() != isTrigger) m_collider->setTrigger(isTrigger);
    if (gameObject().layer() != m_appliedLayer) {
        m_appliedLayer = gameObject().layer();
        m_collider->layerChanged();
    }
    applyShape(shapeDef());
}

void Collider2D::onLayerChanged() {
    // Raycasts skip the query tree for layers it holds no shape on, so its count follows at once;
    // grids are outside the tree and wait for the next step's apply.
    if (!m_collider || m_collider->shape() == ColliderShape::Grid) return;
    if (gameObject().layer() == m_appliedLayer) return;
    m_appliedLayer = gameObject().layer();
    m_collider->layerChanged();
}

void Collider2D::applyShape(const ColliderDef& def) {
    Vec3 s = transform().lossyScale();
    Vec2 off{def.offset.x * s.x, def.offset.y * s.y};
    if (!(m_collider->offset() == off)) m_collider->setOffset(off);
    if (def.shape == ColliderShape::Circle) {
        float r = def.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (m_collider->radius() != r) m_collider->setRadius(r);
    } else if (def.shape == ColliderShape::Box) {
        Vec2 size{def.size.x * std::fabs(s.x), def.size.y * std::fabs(s.y)};
        if (!(m_collider->size() == size)) m_collider->setSize(size);
    }
}

}  // namespace bc
