/*
 * Runs PickupHoming::follow on each frame that has a player until it reports arrival, then credits
 * the GameManager and destroys the object. The delayed mMove call opens the gate that follow
 * checks, so homing cannot start before dalyTime has passed.
 */
#include "bombs/Money.hpp"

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
    // The call goes by name, so the string has to match the method registered above.
    invoke("mMove", dalyTime);
}

void Money::mMove() {
    moveEnable = true;
}

void Money::onFrame() {
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    // Without a manager or player the pickup just waits; m_collected rules out a second credit if
    // another frame arrives after the destroy request.
    if (!player || m_collected) return;
    if (!PickupHoming::follow(transform(), player->transform().position(), moveEnable, move, moveDistance,
                              rate, rb.get(), CircleCollider.get()))
        return;
    m_collected = true;
    TakeMoney_Particles::Instance()->Play(transform().position());
    gm->money = bc::saturatingAdd(gm->money, money);
    gm->stone = bc::saturatingAdd(gm->stone, 1);
    world().destroy(&gameObject());
}
