/*
 * Drives the boss through repeated decisions: startAction lets one I_BossAction run, which attacks
 * or teleports, waits 5 s and raises the flag again. A teleport runs beside it as I_Move, whose
 * waits add up to 1.45 s, so it ends before the next decision. NOMove goes up when a teleport
 * completes, and an attack needs it.
 */
#include "bosses/Boss2_Action.hpp"

#include "bosses/Boss02.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(Boss2_Action) {
    t.field("boss02", &Boss2_Action::boss02)
        .field("particleOBJ", &Boss2_Action::particleOBJ)
        .field("startAction", &Boss2_Action::startAction)
        .field("move", &Boss2_Action::move)
        .field("NOMove", &Boss2_Action::NOMove);
}

bool Boss2_Action::bossDead() const {
    if (!boss02) return true;
    const CharacterControl* c = boss02->gameObject().getComponent<CharacterControl>();
    return !c || c->HP_NOW() <= 0;
}

void Boss2_Action::onFrame() {
    AttackAndMoveAction();
}

void Boss2_Action::AttackAndMoveAction() {
    if (!startAction || bossDead()) return;
    startAction = false;
    startRoutine(I_BossAction());
}

bc::Routine Boss2_Action::I_BossAction() {
    startAction = false;
    if (bossDead()) co_return;
    // Six rolls in ten choose attack, but until a teleport has finished they change nothing and
    // just use up the wait.
    if (bc::Random::value() > 0.4f) {
        if (NOMove) boss02->attack_01 = true;
    } else {
        // I_Move leaves move set, so without this reset Move would return at once after the first
        // teleport.
        move = false;
        Move();
    }
    co_await bc::WaitForSeconds{5};
    startAction = true;
}

void Boss2_Action::Move() {
    if (move) return;
    move = true;
    boss02->attack_01 = false;
    startRoutine(I_Move());
}

bc::Routine Boss2_Action::I_Move() {
    move = true;
    NOMove = false;
    playParticle(boss02->transform().position());
    co_await bc::WaitForSeconds{0.25f};
    // The boss may have died or gone during a wait, and boss02 is used after each one.
    if (bossDead()) co_return;
    setBossActive(false);
    co_await bc::WaitForSeconds{1};
    if (bossDead()) co_return;
    const bc::Vec2 p = randomMovePos();
    boss02->transform().setPosition({p.x, p.y, 0});
    playParticle(boss02->transform().position());
    co_await bc::WaitForSeconds{0.2f};
    // A boss killed meanwhile stays hidden: showing it again would bring the dead back for a frame.
    if (bossDead()) co_return;
    setBossActive(true);
    NOMove = true;
}

bc::Vec2 Boss2_Action::randomMovePos() const {
    const BossRoom r = boss02->room();
    return {bc::Random::range(r.X_MIN, r.X_MAX), bc::Random::range(r.Y_MIN, r.Y_MAX)};
}

void Boss2_Action::setBossActive(bool active) {
    boss02->gameObject().setActive(active);
    for (_ray& ray : boss02->_Rays)
        if (ray.lr) ray.lr->gameObject().setActive(active);
}

void Boss2_Action::playParticle(bc::Vec3 pos) {
    if (!particleSYS) {
        if (!particleOBJ) return;
        bc::GameObject* copy = world().instantiate(*particleOBJ, pos, particleOBJ->transform().rotation());
        particleSYS = copy->getComponent<bc::ParticleSystem>();
        if (!particleSYS) return;
    }
    // One copy serves both bursts, so it is stopped and moved before it plays again.
    particleSYS->stop();
    particleSYS->transform().setPosition(pos);
    particleSYS->play();
}
