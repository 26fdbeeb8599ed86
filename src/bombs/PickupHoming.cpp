/*
 * Advances a pickup's glide by one frame: decide picks the step from the distance, and follow
 * applies it to the transform. The caller keeps the move flag, which is set once in range and not
 * cleared here, so a player who walks away is still followed.
 */
#include "bombs/PickupHoming.hpp"

#include <cmath>

#include "platform/core/DetMath.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

bool PickupHoming::follow(bc::Transform& self, const bc::Vec3& player, bool moveEnable, bool& move,
                          float moveDistance, float rate, bc::Rigidbody2D* rb,
                          bc::CircleCollider2D* collider) {
    bc::Vec3 me = self.position();
    const float d = bc::detmath::hypot(player.x - me.x, player.y - me.y);
    switch (decide(moveEnable, move, d, moveDistance)) {
        case Step::Wait:
            return false;
        case Step::Start:
            move = true;
            return false;
        case Step::Move:
        case Step::Collect:
            break;
    }
    // Physics must let go first, or it would compete with the positions set below.
    if (rb && rb->bodyType != bc::RigidbodyType2D::Static) rb->setBodyType(bc::RigidbodyType2D::Static);
    if (collider) collider->setEnabled(false);
    // At rate 0.1 a gap of 2 shrinks to 1.8, then to 1.62.
    me.x = bc::lerp(me.x, player.x, rate);
    me.y = bc::lerp(me.y, player.y, rate);
    self.setPosition(me);
    return d < kCollectDistance;
}
