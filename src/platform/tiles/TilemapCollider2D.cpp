/*
 * Ties a TileGridCollider to the Tilemap on the same object and registers this component with the
 * physics service. build() creates the grid collider and publishes it through m_collider, apply()
 * passes on later trigger and layer changes, and unbuild() undoes the registration before
 * destroying the collider.
 */
#include "platform/tiles/TilemapCollider2D.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/tiles/TileGridCollider.hpp"
#include "platform/tiles/Tilemap.hpp"

using bc::TilemapCollider2D;

BC_COMPONENT(TilemapCollider2D) {
    t.field("isTrigger", &TilemapCollider2D::isTrigger);
}

namespace bc {

TilemapCollider2D::TilemapCollider2D() = default;
// Only the base part is copied; the grid collider and service pointer start null, so the copy has
// to build its own.
TilemapCollider2D::TilemapCollider2D(const TilemapCollider2D& o) : Collider2D(o) {}
TilemapCollider2D::~TilemapCollider2D() {
    unbuild();
}

void TilemapCollider2D::build() {
    auto* map = gameObject().getComponent<Tilemap>();
    if (!map) {
        logError("TilemapCollider2D on \"" + gameObject().name() +
                 "\" has no Tilemap beside it; no collider made");
        return;
    }
    Vec3 p = transform().position();
    if (p.x != 0 || p.y != 0)
        logWarn("TilemapCollider2D on \"" + gameObject().name() +
                "\": grid objects must sit at the world origin; cells collide at their own coordinates");
    ColliderDef def;
    def.isTrigger = isTrigger;
    // A void pointer loses its type, so the cast to the base comes first: readers must convert it
    // back to Collider2D, not to this class.
    def.userData = static_cast<Collider2D*>(this);
    m_physics = &PhysicsService::of(world());
    m_grid = std::make_unique<TileGridCollider>(m_physics->world(), map->grid(), def);
    m_physics->addCollider(this);
    m_collider = &m_grid->collider();
    m_collider->setOwner(&gameObject());
    // Recording the layer here stops the next apply() from reporting a change that did not happen.
    m_appliedLayer = gameObject().layer();
}

void TilemapCollider2D::unbuild() {
    // The pointer is null if build() gave up or unbuild() already ran, which makes repeated calls
    // harmless.
    if (m_physics) m_physics->removeCollider(this);
    m_physics = nullptr;
    m_grid.reset();
    m_collider = nullptr;
}

void TilemapCollider2D::apply() {
    if (!m_collider) return;
    if (m_collider->isTrigger() != isTrigger) m_collider->setTrigger(isTrigger);
    if (gameObject().layer() != m_appliedLayer) {
        m_appliedLayer = gameObject().layer();
        m_collider->layerChanged();
    }
}

}  // namespace bc
