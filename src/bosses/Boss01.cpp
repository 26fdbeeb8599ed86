/*
 * Drives the boss from onFrame: it advances the animation, redraws the two chains and starts a
 * behaviour routine if none is running. A routine run does one thing, either a glide step, a rest
 * followed by a new target, or an attack roll, and behaviourPlaying keeps runs from overlapping.
 * The room limits copied on the first frame bound the target draws and stand in for walls the
 * chain rays miss, so they must be set before the first draw.
 */
#include "bosses/Boss01.hpp"

#include <cmath>

#include "bombs/Boom_Normal.hpp"
#include "bosses/BossBase.hpp"
#include "bosses/BossBlast.hpp"
#include "bosses/BossMaterial.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SilentDrop.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"

BC_COMPONENT(Boss01) {
    using B = Boss01;
    t.field("MoveArea", &B::MoveArea)
        .field("IDLE", &B::IDLE)
        .field("MOVE", &B::MOVE)
        .field("ATTACK_IN", &B::ATTACK_IN)
        .field("ATTACK", &B::ATTACK)
        .field("ATTACK_OUT", &B::ATTACK_OUT)
        .field("DEAD", &B::DEAD)
        .field("sp", &B::sp)
        .field("ChainMateral_H", &B::ChainMateral_H)
        .field("ChainMateral_V", &B::ChainMateral_V)
        .field("LayerOrder", &B::LayerOrder)
        .field("WallLayer", &B::WallLayer)
        .field("attackF", &B::attackF)
        .field("weapon", &B::weapon)
        .field("moveRate", &B::moveRate);
}

void Boss01::onCreated() {
    bossBase = gameObject().getComponent<BossBase>();
    control = gameObject().getComponent<CharacterControl>();
    anim = std::make_shared<Animator2D>();
    // The clips are copied into shared objects because a running animation pass may outlive this
    // boss. Later edits to IDLE and the others do not reach these copies.
    m_IDLE = std::make_shared<const AnimationSP>(IDLE);
    m_ATTACK_IN = std::make_shared<const AnimationSP>(ATTACK_IN);
    m_ATTACK = std::make_shared<const AnimationSP>(ATTACK);
    m_ATTACK_OUT = std::make_shared<const AnimationSP>(ATTACK_OUT);
    if (control) control->RunEnable = false;
}

void Boss01::onFirstFrame() {
    if (bossBase && bossBase->hasRoom()) MoveArea = bossBase->room().size;
    anim->SetAnimation(m_IDLE);
    calcMoveArea();
}

void Boss01::onFrame() {
    anim->PlayAnimation(sp.get());
    // The chains are drawn before Move, so they follow this frame's glide step one frame later.
    bc::dropSilently([this] { ToDrawCircle(&gameObject(), transform().position()); });
    Move();
}

void Boss01::calcMoveArea() {
    // Without a room the limits stay 0, so targets are drawn at (0, 0), which the behaviour treats
    // as no target, and the boss stays where it is.
    if (!bossBase || !bossBase->hasRoom()) return;
    const BossRoom r = bossBase->room();
    X_MIN = r.X_MIN, X_MAX = r.X_MAX, Y_MIN = r.Y_MIN, Y_MAX = r.Y_MAX;
}

bc::LineRenderer* Boss01::chainStrip(bc::Ref<bc::LineRenderer>& slot, const char* name,
                                     const std::string& material) {
    // The strip is created on first use as a child of the boss and reused afterwards.
    if (!slot) {
        bc::GameObject* o = world().createObject(name, &gameObject());
        slot = o->addComponent<bc::LineRenderer>();
    }
    bc::LineRenderer* lr = slot.get();
    lr->sortingOrder = LayerOrder;
    lr->startWidth = lr->endWidth = 0.5f;
    // Assigning only on a name change keeps the material from being looked up and replaced on each
    // draw.
    if (lr->materialName != material) {
        lr->materialName = material;
        lr->setSharedMaterial(bossMaterial(material));
    }
    return lr;
}

void Boss01::wallSearch() {
    auto& physics = bc::PhysicsService::of(world()).world();
    const bc::Vec3 p = transform().position();
    const bc::Vec2 from{p.x, p.y};
    // One cast per direction gives the same nearest wall point as stepping the length up.
    hit_H_L = physics.raycast(from, {-1, 0}, kWallRay, WallLayer);
    hit_H_R = physics.raycast(from, {1, 0}, kWallRay, WallLayer);
    hit_V_U = physics.raycast(from, {0, 1}, kWallRay, WallLayer);
    hit_V_D = physics.raycast(from, {0, -1}, kWallRay, WallLayer);
    _distance = kWallRay;
    // A ray that hits nothing falls back to the room's limit on that side.
    x_l = hit_H_L ? hit_H_L.point.x : X_MIN;
    x_r = hit_H_R ? hit_H_R.point.x : X_MAX;
    y_u = hit_V_U ? hit_V_U.point.y : Y_MAX;
    y_d = hit_V_D ? hit_V_D.point.y : Y_MIN;
}

void Boss01::ToDrawCircle(bc::GameObject*, bc::Vec3) {
    bc::LineRenderer* h = chainStrip(lr_h, "H_LR", ChainMateral_H);
    bc::LineRenderer* v = chainStrip(lr_v, "V_LR", ChainMateral_V);
    // The walls are searched once, from the boss's position at the first draw. The chain ends
    // found then stay fixed while the boss moves, until raycastEnable is set again.
    if (raycastEnable) {
        raycastEnable = false;
        wallSearch();
    }
    const bc::Vec3 p = transform().position();
    // Each strip's own material instance: bosses sharing the material keep their own link count.
    h->material().setTextureScale("_MainTex", {std::fabs(x_l - x_r) / chainLength, -1});
    // The ends keep their x while y follows the boss, so the horizontal chain rides up and down
    // with it; the vertical one does the reverse.
    h->setPosition(0, {x_l, p.y, p.z});
    h->setPosition(1, {x_r, p.y, p.z});
    // The scale is the number of links: ends at 0 and 9.1 give 9.1 / 0.91 = 10 repeats.
    v->material().setTextureScale("_MainTex", {std::fabs(y_d - y_u) / chainLength, -1});
    v->setPosition(0, {p.x, y_d, p.z});
    v->setPosition(1, {p.x, y_u, p.z});
}

void Boss01::Move() {
    if (behaviourPlaying) return;
    // Set before the routine starts, so the next frame cannot start a second one.
    behaviourPlaying = true;
    startRoutine(IBossBehaviour(2.5f));
}

bool Boss01::drawTarget() {
    auto& physics = bc::PhysicsService::of(world()).world();
    for (int i = 0; i < kTargetDraws; ++i) {
        const float x = bc::Random::range(X_MIN, X_MAX);
        const float y = bc::Random::range(Y_MIN, Y_MAX);
        // A point inside a wall is rejected and drawn again. If all draws fail, nextPos keeps its
        // old value and the caller has to choose.
        if (!physics.overlapPoint({x, y}, WallLayer)) {
            nextPos = {x, y};
            return true;
        }
    }
    return false;
}

bc::Routine Boss01::IBossBehaviour(float MoveSpaceTime) {
    behaviourPlaying = true;
    bc::Vec3 p = transform().position();
    // (0, 0) stands for no target yet, so the boss takes its own position and counts as arrived.
    if (nextPos.x == 0 && nextPos.y == 0) nextPos = {p.x, p.y};
    if (std::fabs(p.x - nextPos.x) > 0.01f || std::fabs(p.y - nextPos.y) > 0.01f) {
        // One step per run: at moveRate 0.05 a gap of 10 closes by 0.5, the next by 0.475. The
        // steps keep shrinking, so arrival is judged by the 0.01 tolerance on both axes.
        transform().setPosition(
            {bc::lerp(p.x, nextPos.x, moveRate), bc::lerp(p.y, nextPos.y, moveRate), p.z});
        behaviourPlaying = false;
        co_return;
    }
    // The count goes 0, 1, 2 over two rests, each followed by a new target; the run after the
    // second glide falls through to the attack roll.
    if (forAttackNum < 2) {
        forAttackNum += 1;
        co_await bc::WaitForSeconds{MoveSpaceTime};
        // A room that is wall wherever the draws land: stay put rather than hang the frame.
        if (!drawTarget()) {
            p = transform().position();
            nextPos = {p.x, p.y};
        }
        bossBase->State(BossBase::Move);
        anim->SetAnimation(m_IDLE);
        behaviourPlaying = false;
        co_return;
    }
    // A failed roll leaves the count at 2, so the boss rolls again on its next run instead of
    // moving. An attackF of 0 never attacks, since the value is at least 0.
    if (bc::Random::value() >= attackF) {
        behaviourPlaying = false;
        co_return;
    }
    co_await bc::WaitForSeconds{1};
    bossBase->State(BossBase::Attack);
    anim->SetAnimation(m_ATTACK_IN);
    anim->SetAnimation(m_ATTACK);
    co_await bc::WaitForSeconds{0.6f};
    for (int i = 0; i < 5; ++i) {
        Boom_Normal* b = throwBossBomb(weapon.get(), transform().position(), control.get());
        // The square root makes the direction a unit vector, so each bomb gets the same force of
        // 400. At u = 0.8 the upward part is 0.6, its smallest, so no bomb is thrown flat or
        // downwards.
        const float u = bc::Random::range(-0.8f, 0.8f);
        if (b)
            if (auto* rb = b->gameObject().getComponent<bc::Rigidbody2D>())
                rb->addForce(bc::Vec2{u, std::sqrt(1 - u * u)} * 400.f);
        co_await bc::WaitForSeconds{0.2f};
    }
    co_await bc::WaitForSeconds{1};
    // Queuing these is also what ends the attack clip if it loops.
    anim->SetAnimation(m_ATTACK_OUT);
    anim->SetAnimation(m_IDLE);
    // Two more rests are needed before the next attack roll.
    forAttackNum = 0;
    behaviourPlaying = false;
}
