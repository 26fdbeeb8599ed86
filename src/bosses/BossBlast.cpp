/*
 * Makes bomb copies for bosses in two layers: throwBossBomb copies the template and credits the
 * thrower, and makeBossBlast strips that copy down to a fuse and an explosion. Both give null when
 * there is no template or its copy carries no Boom_Normal.
 */
#include "bosses/BossBlast.hpp"

#include "bombs/Boom_Normal.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

Boom_Normal* throwBossBomb(const bc::GameObject* bomb, bc::Vec3 at, CharacterControl* thrower) {
    if (!bomb) return nullptr;
    bc::GameObject* copy = bc::World::get().instantiate(*bomb, at, bomb->transform().rotation());
    auto* b = copy->getComponent<Boom_Normal>();
    if (!b) return nullptr;
    b->fireCharacter = thrower;
    b->takeFireKind();
    return b;
}

Boom_Normal* makeBossBlast(const bc::GameObject* bomb, bc::Vec3 at, CharacterControl* thrower,
                           const BossBlastSettings& settings) {
    Boom_Normal* b = throwBossBomb(bomb, at, thrower);
    if (!b) return nullptr;
    bc::GameObject& o = b->gameObject();
    if (auto* c = o.getComponent<bc::CircleCollider2D>()) c->setEnabled(false);
    b->follow = nullptr;
    b->cam_Boom_Fx = settings.camBoomFx;
    // Zero is a real fuse value here and replaces the template's.
    if (settings.fuse >= 0) b->Time = settings.fuse;
    if (b->SP) b->SP->setActive(false);
    b->enemyBoomAreaColor = settings.areaColor;
    // A kinematic body ignores gravity and forces, so the blast stays at its starting point.
    if (auto* rb = o.getComponent<bc::Rigidbody2D>()) rb->setKinematic(true);
    return b;
}
