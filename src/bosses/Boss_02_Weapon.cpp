/*
 * Shrinks a circle outline while pulling it towards a target, then swaps it for a copy of a bomb.
 * An active frame moves the object, redraws the outline at the current R and only then shrinks R,
 * so both thresholds are tested against the size the next frame would draw. Redrawing puts the
 * normal colour back, which is why the end colour has to be applied after it.
 */
#include "bosses/Boss_02_Weapon.hpp"

#include <cmath>

#include "bombs/Boom_Normal.hpp"
#include "bosses/BossBlast.hpp"
#include "bosses/BossMaterial.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(Boss_02_Weapon) {
    using B = Boss_02_Weapon;
    t.field("_Move", &B::_Move)
        .field("control", &B::control)
        .field("boom", &B::boom)
        .field("DrawLinMateral", &B::DrawLinMateral)
        .field("LayerOrder", &B::LayerOrder)
        .field("MoveSpeedRate", &B::MoveSpeedRate)
        .field("RScaleRate", &B::RScaleRate)
        .field("moveTarget", &B::moveTarget)
        .field("R", &B::R)
        .field("R_change_color", &B::R_change_color)
        .field("R_end", &B::R_end)
        .field("color", &B::color)
        .field("color_end", &B::color_end)
        .field("intensity", &B::intensity);
}

void Boss_02_Weapon::onFirstFrame() {
    // With a game manager present, its player replaces any moveTarget set in the scene.
    if (GameManager::instance) moveTarget = GameManager::instance->player;
}

void Boss_02_Weapon::onFrame() {
    if (!_Move) return;
    Move();
    ToDrawCircle(gameObject(), transform().position(), R);
    // The step is per frame, not per second: with RScaleRate 0.02 an R of 4 becomes 3.92, then
    // about 3.84.
    R = bc::lerp(R, 0.f, RScaleRate);
    if (R < R_change_color)
        GetLinRenderer(gameObject())->material().setColor("_OutlineColor", bright(color_end));
    // The ring ends here with or without a bomb; when boom is null it goes without a blast.
    if (R < R_end) {
        _Move = false;
        if (boom) {
            bc::GameObject* copy =
                world().instantiate(*boom, transform().position(), boom->transform().rotation());
            if (auto* b = copy->getComponent<Boom_Normal>()) {
                b->follow = &gameObject();
                if (b->SP) b->SP->setActive(false);
                b->fireCharacter = control;
                b->takeFireKind();
            }
            if (auto* rb = copy->getComponent<bc::Rigidbody2D>()) rb->setKinematic(true);
        }
        world().destroy(&gameObject());
    }
}

void Boss_02_Weapon::Move() {
    // Without a target the ring stays in place but still shrinks and ends.
    if (!moveTarget) return;
    const bc::Vec3 p = transform().position(), t = moveTarget->transform().position();
    transform().setPosition({bc::lerp(p.x, t.x, MoveSpeedRate), bc::lerp(p.y, t.y, MoveSpeedRate), p.z});
}

bc::Color Boss_02_Weapon::bright(bc::Color c) const {
    // Intensity is an exponent of two: the default gives a factor of about 9.97, so a red of 0.5
    // becomes about 4.98.
    const float k = bc::detmath::exp2(intensity);
    return {c.r * k, c.g * k, c.b * k, 1};
}

bc::LineRenderer* Boss_02_Weapon::GetLinRenderer(bc::GameObject& t) {
    bc::LineRenderer* lr = t.getComponent<bc::LineRenderer>();
    return lr ? lr : t.addComponent<bc::LineRenderer>();
}

bc::LineRenderer* Boss_02_Weapon::SetLinRenderer(bc::GameObject& t) {
    bc::LineRenderer* lr = GetLinRenderer(t);
    lr->sortingOrder = LayerOrder;
    lr->startWidth = lr->endWidth = 0.1f;
    // The material is looked up only when the name changes, not on every redraw.
    if (lr->materialName != DrawLinMateral) {
        lr->materialName = DrawLinMateral;
        lr->setSharedMaterial(bossMaterial(DrawLinMateral));
    }
    lr->material().setColor("_OutlineColor", bright(color));
    return lr;
}

void Boss_02_Weapon::ToDrawCircle(bc::GameObject& t, bc::Vec3 center, float r) {
    bc::LineRenderer* lr = SetLinRenderer(t);
    // Fifty steps of 7.2 degrees make 360, so point 50 falls on point 0 and closes the outline.
    lr->setPositionCount(51);
    const bc::Vec3 right = t.transform().right();
    for (int i = 0; i <= 50; ++i) {
        const bc::Vec3 d = bc::Quat::euler({0, 0, float(i) * 7.2f}) * right;
        lr->setPosition(i, center + d * r);
    }
}
