/*
 * Creates rayNum line renderers on the first frame, then animates them from LightingAnimation on
 * two random timers per strip. The short timer calls MakePos, which lays out a strip's points; the
 * long one calls MakeRayDir, which picks a new angle. Both work through the strip's stored rayHit:
 * a cast fills it, and the next layout takes its length and end point from it. A strip therefore
 * needs a cast before its first layout, which is the order onFirstFrame follows.
 */
#include "characters/enemies/Electric_Enemy.hpp"

#include <algorithm>
#include <cmath>

#include "characters/CharacterControl.hpp"
#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Material.hpp"

BC_COMPONENT(Electric_Enemy) {
    t.field("normal_Color", &Electric_Enemy::normal_Color)
        .field("attack_Color", &Electric_Enemy::attack_Color)
        .field("rayNum", &Electric_Enemy::rayNum)
        .field("rayWidth_Start", &Electric_Enemy::rayWidth_Start)
        .field("rayWidth_End", &Electric_Enemy::rayWidth_End)
        .field("layerOrder", &Electric_Enemy::layerOrder)
        .field("lightingMateral", &Electric_Enemy::lightingMateral)
        .field("PosChangeTime", &Electric_Enemy::PosChangeTime)
        .field("RayChangeTime", &Electric_Enemy::RayChangeTime)
        .field("posNum", &Electric_Enemy::posNum)
        .field("rayHitLayerMask", &Electric_Enemy::rayHitLayerMask)
        .field("offsetR", &Electric_Enemy::offsetR);
}

namespace {

constexpr float kRayLength = 1000;

// Turns degrees into a unit vector: 0 gives (1, 0) and 90 gives (0, 1).
bc::Vec2 unitOf(float degrees) {
    const float r = degrees * bc::kPi / 180.f;
    return {bc::detmath::cos(r), bc::detmath::sin(r)};
}

}  // namespace

bc::RaycastHit Electric_Enemy::cast(bc::Vec2 from, float angle) const {
    return bc::PhysicsService::of(world()).world().raycast(from, unitOf(angle), kRayLength, rayHitLayerMask);
}

void Electric_Enemy::onFirstFrame() {
    control = gameObject().getComponent<CharacterControl>();
    mainBodySprite = gameObject().getComponent<bc::SpriteRenderer>();
    const bc::Vec3 pos = transform().position();
    for (int i = 0; i < rayNum; ++i) {
        bc::GameObject* o = world().createObject("Lightning", &gameObject());
        o->transform().setLocalPosition({0, 0, 0});
        auto* lr = o->addComponent<bc::LineRenderer>();
        lr->startWidth = rayWidth_Start;
        lr->endWidth = rayWidth_End;
        lr->sortingOrder = layerOrder;
        lr->textureMode = bc::LineTextureMode::Tile;
        lr->materialName = lightingMateral;
        _ray ray;
        ray.lr = lr;
        ray.rayChangeTime = bc::Random::range(RayChangeTime.x, RayChangeTime.y);
        ray.posChangeTime = bc::Random::range(PosChangeTime.x, PosChangeTime.y);
        ray.dirAngle = bc::Random::range(0.f, 360.f);
        ray.rayHit = cast(pos.xy(), ray.dirAngle);
        _Rays.push_back(ray);
        // Passes the stored element, not the local copy, because MakePos writes a new hit into the
        // strip.
        MakePos(pos, _Rays.back(), _Rays.back().rayHit.point);
    }
}

void Electric_Enemy::onFrame() {
    LightingAnimation();
}

void Electric_Enemy::MakePos(bc::Vec3 pos, _ray& ray, bc::Vec2 endPos) {
    // Fewer than two points would divide by zero below (and a negative count means nothing).
    const int n = std::max(2, int(bc::Random::range(posNum.x, posNum.y)));
    const int last = n - 1;
    // With 11 points, a distance of 5.5 and offsetR 0.5, the full step is 5 / 10 = 0.5, and the
    // random draw then leaves it between 0.3 and 0.5.
    float step = (ray.rayHit.distance - offsetR) / float(last);
    step = bc::Random::range(0.6f * step, step);
    const bc::Vec2 u = unitOf(ray.dirAngle);
    const bc::Vec3 start{pos.x + offsetR * u.x, pos.y + offsetR * u.y, pos.z};
    bc::LineRenderer& lr = *ray.lr;
    lr.setPositionCount(n);
    lr.setPosition(0, start);
    // Replaces the hit after the step was taken from the old one, so this result feeds the next
    // layout. endPos was passed by value and does not change with it.
    ray.rayHit = cast(start.xy(), ray.dirAngle);
    for (int k = 1; k < last; ++k) {
        // The jitter is an angle seen from the start, so it widens along the strip: 5 degrees
        // shifts a point by about 0.09 at distance 1 and 0.44 at distance 5.
        const int j = bc::Random::range(-5, 5);
        const bc::Vec2 v = unitOf(ray.dirAngle + float(j));
        lr.setPosition(k, {start.x + float(k) * step * v.x, start.y + float(k) * step * v.y, pos.z});
    }
    // Pinned to the hit point, whatever the shortened step and the jitter did to the points before
    // it.
    lr.setPosition(last, {endPos.x, endPos.y, pos.z});
}

// The angle argument counts only when attack is true; otherwise a random one replaces it. The line
// keeps its old points until the next MakePos.
void Electric_Enemy::MakeRayDir(bc::Vec3 pos, _ray& ray, bool attack, float angle) {
    if (!attack) angle = bc::Random::range(0.f, 360.f);
    ray.dirAngle = angle;
    ray.rayHit = cast(pos.xy(), angle);
}

void Electric_Enemy::LightingAnimation() {
    const bc::Color c = _attack ? attack_Color : normal_Color;
    if (mainBodySprite) mainBodySprite->color = c;
    const float dt = bc::Time::deltaTime();
    const bc::Vec3 pos = transform().position();
    for (_ray& ray : _Rays) {
        if (!ray.lr) continue;
        ray.lr->material().setColor("_MainColor", c);
        ray._rayAttackTime = ray.rayAttackTime;
        ray._posChangeTime += dt;
        if (ray._posChangeTime >= ray.posChangeTime) {
            // Dropping the excess limits a strip to one layout per frame: with an interval of 0.03
            // and frames of 0.02, it changes every second frame.
            ray._posChangeTime = 0;
            MakePos(pos, ray, ray.rayHit.point);
        }
        // Hides a strip that is too short to show. The next MakePos gives it points again, so this
        // test has to come after that call.
        if (ray.rayHit.distance < offsetR + 0.1f) ray.lr->setPositionCount(0);
        ray._rayChangeTime += dt;
        if (ray._rayChangeTime >= ray.rayChangeTime) {
            ray._rayChangeTime = 0;
            MakeRayDir(pos, ray, false, 361);
        }
    }
}
