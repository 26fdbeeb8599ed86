/*
 * Each frame animates the lightning, lets Attack decide whether to hover or fly, and then steers.
 * Attack must come before the movement because it sets Move, which is tested right after it.
 * MoveVelocity carries over between frames: findToPlayer bends it towards the player,
 * correctVelocity adds pushes away from walls using the strips' last hits, and _Move applies the
 * result.
 */
#include "characters/enemies/Enemy_G.hpp"

#include <algorithm>
#include <cmath>

#include "bombs/BoomBase.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(Enemy_G) {
    t.base(&bcDescribe_Electric_Enemy)
        .field("MoveVelocity", &Enemy_G::MoveVelocity)
        .field("AttackDistance", &Enemy_G::AttackDistance)
        .field("Move", &Enemy_G::Move)
        .field("BombPre", &Enemy_G::BombPre)
        .field("boomAreaColor", &Enemy_G::boomAreaColor)
        .field("offsetVFRate", &Enemy_G::offsetVFRate)
        .field("offsetVF", &Enemy_G::offsetVF)
        .field("findToRate", &Enemy_G::findToRate)
        .field("moveSpeedF", &Enemy_G::moveSpeedF);
}

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

}  // namespace

void Enemy_G::onFrame() {
    // This override replaces the base onFrame, so the lightning has to be run from here. Coming
    // before Attack, it shows a change of _attack one frame later.
    LightingAnimation();
    Attack();
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    if (Move && player) {
        findToPlayer(player->transform().position().xy());
        correctVelocity(MoveVelocity);
        _Move(MoveVelocity);
    }
}

void Enemy_G::Attack() {
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    // While a dropped bomb exists, Move and _attack keep their values, so the enemy hovers until
    // the bomb is gone even if the player leaves its reach.
    if (NowBomb || !player || !player->activeInHierarchy()) return;
    const bc::Vec3 p = transform().position();
    if ((player->transform().position() - p).length() < AttackDistance) {
        Move = false;
        _attack = true;
        const bc::GameObject* tmpl = BombPre.get();
        // Without a template the enemy still stops and takes its attack colour.
        if (!tmpl) return;
        bc::GameObject* bomb = world().instantiate(*tmpl, p, tmpl->transform().rotation());
        NowBomb = bomb;
        if (auto* circle = bomb->getComponent<bc::CircleCollider2D>()) circle->setEnabled(false);
        if (auto* b = bomb->getComponent<BoomBase>()) {
            b->follow.reset();
            b->cam_Boom_Fx = 0.1f;
            b->BoomArea = 3.5f;
            if (bc::GameObject* sp = b->SP.get()) sp->setActive(false);
            b->fireCharacter = control;
            b->takeFireKind();
            b->enemyBoomAreaColor = boomAreaColor;
        }
        // A kinematic body is not moved by gravity or forces, which keeps the bomb hanging.
        if (auto* rb = bomb->getComponent<bc::Rigidbody2D>()) rb->setBodyType(bc::RigidbodyType2D::Kinematic);
    } else {
        _attack = false;
        Move = true;
    }
}

void Enemy_G::findToPlayer(bc::Vec2 targetPos) {
    const bc::Vec2 d = (targetPos - transform().position().xy()).normalized();
    // At a rate of 0.01 a resting enemy with the player straight to its right gets an x of 0.01,
    // then 0.0199, so it turns slowly.
    MoveVelocity = {lerp(MoveVelocity.x, d.x, findToRate), lerp(MoveVelocity.y, d.y, findToRate)};
}

void Enemy_G::correctVelocity(bc::Vec2& velocity) {
    bool anyFar = false;
    for (const _ray& r : _Rays)
        if (r.rayHit.distance > offsetR + 0.1f) anyFar = true;
    // When no strip reads longer than offsetR + 0.1, there is no open side to steer to and the
    // velocity stays unchanged.
    if (!anyFar) return;
    bc::Vec2 push;
    for (const _ray& r : _Rays) {
        // A strip that hit nothing reads distance 0; it touches no wall and pushes nothing.
        if (!r.rayHit || r.rayHit.distance >= offsetR + 0.2f) continue;
        const float a = r.dirAngle * bc::kPi / 180.f;
        // The push points against the strip and carries over to the next one, so the order of
        // _Rays matters. From a zero push, a wall at angle 0 with both factors at 0.08 gives
        // -0.08, which changes the x velocity by -0.0064.
        push = {lerp(push.x, -bc::detmath::cos(a), offsetVFRate),
                lerp(push.y, -bc::detmath::sin(a), offsetVFRate)};
        velocity += push * offsetVF;
    }
}

void Enemy_G::_Move(bc::Vec2 v) {
    const bc::Vec3 p = transform().position();
    transform().setPosition({p.x + v.x * moveSpeedF, p.y + v.y * moveSpeedF, p.z});
}
