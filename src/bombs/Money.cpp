#include "bombs/Money.hpp"

#include <cmath>

#include "bombs/PickupHoming.hpp"
#include "bombs/TakeMoney_Particles.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/World.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(Money) {
    t.field("money", &Money::money)
        .field("moveDistance", &Money::moveDistance)
        .field("rb", &Money::rb)
        .field("CircleCollider", &Money::CircleCollider)
        .field("move", &Money::move)
        .field("rate", &Money::rate)
        .field("dalyTime", &Money::dalyTime)
        .field("moveEnable", &Money::moveEnable)
        .method("mMove", &Money::mMove);
}

void Money::onFirstFrame() {
    rb.reset(gameObject().getComponent<bc::Rigidbody2D>());
    CircleCollider.reset(gameObject().getComponent<bc::CircleCollider2D>());
    invoke("mMove", dalyTime);
}

void Money::mMove() {
    moveEnable = true;
}

void Money::onFrame() {
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    if (!player || m_collected) return;
    const bc::Vec3 p = player->transform().position();
    bc::Vec3 me = transform().position();
    const float d = std::hypot(p.x - me.x, p.y - me.y);
    switch (PickupHoming::decide(moveEnable, move, d, moveDistance)) {
        case PickupHoming::Step::Wait:
            return;
        case PickupHoming::Step::Start:
            move = true;
            return;
        case PickupHoming::Step::Move:
        case PickupHoming::Step::Collect:
            break;
    }
    if (rb && rb->bodyType != bc::RigidbodyType2D::Static) rb->setBodyType(bc::RigidbodyType2D::Static);
    if (CircleCollider) CircleCollider->setEnabled(false);
    me.x = bc::lerp(me.x, p.x, rate);
    me.y = bc::lerp(me.y, p.y, rate);
    transform().setPosition(me);
    if (d < PickupHoming::kCollectDistance) {
        m_collected = true;
        TakeMoney_Particles::Instance()->Play(me);
        gm->money += money;
        gm->stone += 1;
        world().destroy(&gameObject());
    }
}
