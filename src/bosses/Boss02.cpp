/*
 * Keeps a set of line strips radiating from the boss's body, each with its own direction, last ray
 * hit and three timers held in a _ray. onFirstFrame builds the strips and starts the separate
 * action object; onFrame then steps them all through LightingAnimation. There, MakeRayDir picks a
 * direction and casts, and MakePos later turns the result into points, so a new direction shows
 * only at the next redraw. attack_01, which the action object switches, decides whether strips
 * turn at random or set off blasts and aim at the player.
 */
#include "bosses/Boss02.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/Boss2_Action.hpp"
#include "bosses/BossBlast.hpp"
#include "bosses/BossMaterial.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(Boss02) {
    using B = Boss02;
    // control, bossSpriteRenderer and _Rays are not described here; onFirstFrame fills them.
    t.base(&bcDescribe_BossBase)
        .field("intensity", &B::intensity)
        .field("normal_Color", &B::normal_Color)
        .field("attack_Color", &B::attack_Color)
        .field("particle", &B::particle)
        .field("rayNum", &B::rayNum)
        .field("layerOrder", &B::layerOrder)
        .field("lightingMateral", &B::lightingMateral)
        .field("PosChangeTime", &B::PosChangeTime)
        .field("RayChangeTime", &B::RayChangeTime)
        .field("RayAttackTime", &B::RayAttackTime)
        .field("posNum", &B::posNum)
        .field("rayHitLayerMask", &B::rayHitLayerMask)
        .field("offsetR", &B::offsetR)
        .field("attack_01", &B::attack_01)
        .field("boom", &B::boom)
        .field("boomAreaColor", &B::boomAreaColor);
}

bc::RaycastHit Boss02::cast(bc::Vec2 from, float angle) const {
    const bc::Vec3 d = bc::vectorFromAngle(angle);
    return bc::PhysicsService::of(world()).world().raycast(from, {d.x, d.y}, kRayLength, rayHitLayerMask);
}

void Boss02::onFirstFrame() {
    control = gameObject().getComponent<CharacterControl>();
    bossSpriteRenderer = gameObject().getComponent<bc::SpriteRenderer>();
    spwanBossAction();
    const bc::Vec3 pos = transform().position();
    auto material = bossMaterial(lightingMateral);
    for (int i = 0; i < rayNum; ++i) {
        _ray ray;
        bc::GameObject* o = world().createObject("Lightning", &gameObject());
        o->transform().setLocalPosition({0, 0, 0});
        auto* lr = o->addComponent<bc::LineRenderer>();
        lr->startWidth = lr->endWidth = 0.06f;
        lr->sortingOrder = layerOrder;
        lr->textureMode = bc::LineTextureMode::Tile;
        lr->materialName = lightingMateral;
        lr->setSharedMaterial(material);
        ray.lr = lr;
        // The three periods are drawn once per strip and then kept, so strips sharing the same
        // ranges drift out of step with each other.
        ray.rayChangeTime = bc::Random::range(RayChangeTime.x, RayChangeTime.y);
        ray.posChangeTime = bc::Random::range(PosChangeTime.x, PosChangeTime.y);
        ray.rayAttackTime = bc::Random::range(RayAttackTime.x, RayAttackTime.y);
        ray.dirAngle = bc::Random::range(0.f, 360.f);
        ray.rayHit = cast(pos.xy(), ray.dirAngle);
        _Rays.push_back(ray);
        // Works on the stored element so that the hit MakePos writes is kept. The end point goes
        // in by value, since MakePos overwrites rayHit before it uses that point.
        MakePos(pos, _Rays.back(), _Rays.back().rayHit.point);
    }
}

void Boss02::onFrame() {
    LightingAnimation();
}

void Boss02::spwanBossAction() {
    // Created without a parent, unlike the strips, so deactivating the boss does not stop the
    // routine that has to show it again.
    bc::GameObject* o = world().createObject("Boss02Action");
    Boss2_Action* a = o->addComponent<Boss2_Action>();
    a->boss02 = this;
    a->particleOBJ = particle;
    m_action = a;
}

// Inner points are each measured from the start, not from the point before, so their sideways
// jitter does not add up. With a hit at distance 10, offsetR 1 and 10 points, the step lies
// between 0.6 and 1, and the last segment covers whatever is left to endPos.
void Boss02::MakePos(bc::Vec3 pos, _ray& ray, bc::Vec2 endPos) {
    if (!ray.lr) return;
    // Fewer than two points would divide by zero below.
    const int n = std::max(2, int(bc::Random::range(posNum.x, posNum.y)));
    const int last = n - 1;
    float step = (ray.rayHit.distance - offsetR) / float(last);
    step = bc::Random::range(0.6f * step, step);
    const bc::Vec3 u = bc::vectorFromAngle(ray.dirAngle);
    const bc::Vec3 start = pos + offsetR * u;
    bc::LineRenderer& lr = *ray.lr;
    lr.setPositionCount(n);
    lr.setPosition(0, start);
    // Cast only after step has used the old distance. This hit gives the next redraw its end
    // point, unless MakeRayDir replaces it first.
    ray.rayHit = cast(start.xy(), ray.dirAngle);
    for (int k = 1; k < last; ++k) {
        const int j = bc::Random::range(-5, 5);
        const bc::Vec3 v = bc::vectorFromAngle(ray.dirAngle + float(j));
        lr.setPosition(k, {start.x + float(k) * step * v.x, start.y + float(k) * step * v.y, pos.z});
    }
    lr.setPosition(last, {endPos.x, endPos.y, pos.z});
    // A strip that met nothing (or a wall inside the body) would run to the world origin: hide it.
    if (!ray.rayHit || ray.rayHit.distance <= 0) lr.setPositionCount(0);
}

// dirAngle counts only when attack is set; otherwise a random angle replaces it, so the 361 passed
// outside attack has no effect.
void Boss02::MakeRayDir(bc::Vec3 pos, _ray& ray, bool attack, float dirAngle) {
    if (!attack) dirAngle = bc::Random::range(0.f, 360.f);
    ray.dirAngle = dirAngle;
    ray.rayHit = cast(pos.xy(), dirAngle);
}

void Boss02::LightingAnimation() {
    const float dt = bc::Time::deltaTime();
    const bc::Vec3 pos = transform().position();
    const bc::Color c = attack_01 ? attack_Color : normal_Color;
    if (bossSpriteRenderer) bossSpriteRenderer->color = c;
    const GameManager* gm = GameManager::instance.get();
    for (_ray& ray : _Rays) {
        if (ray.lr) ray.lr->material().setColor("_MainColor", c);
        // Holding the timer at its full period outside attack makes each strip act in the first
        // attack frame: with a period of 2 it starts at 2, gains dt and passes the check at once.
        if (!attack_01) ray._rayAttackTime = ray.rayAttackTime;
        ray._posChangeTime += dt;
        if (ray._posChangeTime >= ray.posChangeTime) {
            ray._posChangeTime = 0;
            MakePos(pos, ray, ray.rayHit.point);
        }
        if (!attack_01) {
            ray._rayChangeTime += dt;
            if (ray._rayChangeTime >= ray.rayChangeTime) {
                ray._rayChangeTime = 0;
                MakeRayDir(pos, ray, false, 361);
            }
            continue;
        }
        ray._rayAttackTime += dt;
        if (ray._rayAttackTime < ray.rayAttackTime) continue;
        ray._rayAttackTime = 0;
        // A blast follows about two times in five. It goes off where the strip already ends,
        // before the turn below, so the player has had one period to leave the spot last aimed at.
        if (bc::Random::value() > 0.6f) {
            BossBlastSettings s;
            s.camBoomFx = 0.005f;
            s.areaColor = boomAreaColor;
            makeBossBlast(boom.get(), {ray.rayHit.point.x, ray.rayHit.point.y, pos.z}, control.get(), s);
        }
        // The strip is aimed even when no blast was rolled; without a player it keeps its
        // direction.
        if (gm && gm->player) {
            const bc::Vec3 p = gm->player->transform().position();
            MakeRayDir(pos, ray, true, bc::angleFromVector({p.x - pos.x, p.y - pos.y}));
        }
    }
}
