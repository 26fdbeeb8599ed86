/*
 * Destroys its own object from the collision callback without looking at what was hit.
 */
#include "bombs/Projectile.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(Projectile) {}

void Projectile::onCollisionEnter2D(const bc::Collision2D&) {
    world().destroy(&gameObject());
}
