/*
 * Runs a bomb from its first frame to its blast. The first frame starts the fuse routine and looks
 * up the components; later frames handle clicks, pulse, trailing, range circle and sticking, in
 * that order. When the fuse ends, IBoom plays the effects, runs EndAction, applies the blast
 * through GameManager's characters and tilemaps, and destroys the object. Work that a derived bomb
 * or a spawner wants done at the blast goes into EndAction, which must be set before the fuse runs
 * out.
 */
#include "bombs/BoomBase.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "audio/AudioManager.hpp"
#include "bombs/AttackStone.hpp"
#include "bombs/Boom_Break.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/PostSettings.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(BoomBase) {
    t.field("BoomP", &BoomBase::BoomP)
        .field("BoomArea", &BoomBase::BoomArea)
        .field("DrawBoomArea", &BoomBase::DrawBoomArea)
        .field("BoomAreaLinColor", &BoomBase::BoomAreaLinColor)
        .field("BoomAreaDrawLinMateral", &BoomBase::BoomAreaDrawLinMateral)
        .field("BoomPower", &BoomBase::BoomPower)
        .field("BoomKillPower", &BoomBase::BoomKillPower)
        .field("Time", &BoomBase::Time)
        .field("LayerOrder", &BoomBase::LayerOrder)
        .field("fireCharacter", &BoomBase::fireCharacter)
        .field("SP", &BoomBase::SP)
        .field("startColor", &BoomBase::startColor)
        .field("endColor", &BoomBase::endColor)
        .field("enemyBoomAreaColor", &BoomBase::enemyBoomAreaColor)
        .field("startScale", &BoomBase::startScale)
        .field("endScale", &BoomBase::endScale)
        .field("rate", &BoomBase::rate)
        .field("colorRate", &BoomBase::colorRate)
        .field("scaleRate", &BoomBase::scaleRate)
        .field("follow", &BoomBase::follow)
        .field("followRate", &BoomBase::followRate)
        .field("stick", &BoomBase::stick)
        .field("stickLayer", &BoomBase::stickLayer)
        .field("cam_Boom_Fx", &BoomBase::cam_Boom_Fx);
}

namespace {

bool sameColor(const bc::Color& a, const bc::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// cos and sin of 3.6 x i degrees: the 101 points of the blast circle, the last closing it.
const std::array<bc::Vec2, 101>& circleTable() {
    static const std::array<bc::Vec2, 101> table = [] {
        std::array<bc::Vec2, 101> t;
        for (int i = 0; i <= 100; ++i) {
            const float a = 3.6f * float(i) * bc::kPi / 180.f;
            t[i] = {bc::detmath::cos(a), bc::detmath::sin(a)};
        }
        return t;
    }();
    return table;
}

}  // namespace

// Does nothing while fireCharacter is empty, and leaves _fireKindTaken false so that onFirstFrame
// can try again. The name is copied because checkBoomArea needs it at the blast, when the
// character may be gone.
void BoomBase::takeFireKind() {
    if (CharacterControl* c = fireCharacter.get()) {
        _fireKind = c->kind;
        _fireKindTaken = true;
        _fireName = c->gameObject().name();
    }
}

void BoomBase::onFirstFrame() {
    if (!_fireKindTaken) takeFireKind();
    StartAction();
    startRoutine(IBoom());
    spriteRender = SP ? SP->getComponent<bc::SpriteRenderer>() : nullptr;
    circleCollider = gameObject().getComponent<bc::CircleCollider2D>();
    rb2d = gameObject().getComponent<bc::Rigidbody2D>();
    nowColor = endColor;
    nowScale = endScale;
    if (spriteRender) spriteRender->sortingOrder = LayerOrder;
    rate = 0.06f;
    colorRate = 0.35f;
    scaleRate = 0.25f;
}

void BoomBase::onFrame() {
    playClickGroundSound();
    DruingAction();
    boomAnimatorChange();
    following();
    if (DrawBoomArea) ToDrawCircle(gameObject(), transform().position(), BoomArea);
    // Runs after following, so for a stuck bomb the position set here replaces the one that
    // trailing gave it.
    if (stick) stickSet();
}

bc::GameObject* BoomBase::touching() const {
    // The 0.01 margin lets the probe reach a surface the collider merely rests against. Without a
    // circle collider the margin is the whole radius.
    const float r = (circleCollider ? circleCollider->radius : 0.f) + 0.01f;
    bc::PhysicsWorld& physics = bc::PhysicsService::of(world()).world();
    bc::Collider* hit = physics.overlapCircle(transform().position().xy(), r, stickLayer);
    if (!hit) return nullptr;
    if (bc::GameObject* owner = hit->owner()) return owner;
    bc::Collider2D* c = bc::Collider2D::of(hit);
    return c ? &c->gameObject() : nullptr;
}

void BoomBase::playClickGroundSound() {
    if (hasPlayed) return;
    if (!touching()) return;
    // num counts frames with contact, not separate landings. The latch closes when num is already
    // 3 and that frame still plays, so a bomb clicks at most four times.
    if (num >= 3) hasPlayed = true;
    const std::string clip = "BombClickGround" + std::to_string(bc::Random::range(1, 4));
    if (AudioManager::instance) AudioManager::instance->Play(clip, 1);
    num += 1;
}

// Each frame moves the sprite a share of the way to its target, and the share itself creeps
// towards 1, so the swings get quicker. With rate 0.06, colorRate first goes from 0.35 to 0.35 +
// 0.65 x 0.06 = 0.389, and scaleRate from 0.25 to 0.295.
void BoomBase::boomAnimatorChange() {
    colorRate = bc::lerp(colorRate, 1.f, rate);
    scaleRate = bc::lerp(scaleRate, 1.f, rate);
    bc::SpriteRenderer* sr = spriteRender.get();
    bc::GameObject* sp = SP.get();
    if (sr) {
        const bc::Color c = sr->color;
        sr->color = {bc::lerp(c.r, nowColor.r, colorRate), bc::lerp(c.g, nowColor.g, colorRate),
                     bc::lerp(c.b, nowColor.b, colorRate), 1};
    }
    if (sp) {
        const bc::Vec3 s = sp->transform().localScale();
        sp->transform().setLocalScale(
            {bc::lerp(s.x, nowScale.x, scaleRate), bc::lerp(s.y, nowScale.y, scaleRate), s.z});
    }
    // Blending by a share below 1 need not land exactly on the target, hence the tolerant
    // comparisons. Colour and scale turn round independently of each other.
    if (sr) {
        if (sameColor(sr->color, startColor))
            nowColor = endColor;
        else if (sameColor(sr->color, endColor))
            nowColor = startColor;
    }
    if (sp) {
        const bc::Vec3 s = sp->transform().localScale();
        if (bc::approximately(s, startScale))
            nowScale = endScale;
        else if (bc::approximately(s, endScale))
            nowScale = startScale;
    }
}

// Closes the share followRate of the remaining gap per frame: at 0.3 a gap of 1 becomes 0.7, then
// 0.49. The bomb keeps its own z.
void BoomBase::following() {
    bc::GameObject* carrier = follow.get();
    if (!carrier) return;
    const bc::Vec3 p = transform().position();
    const bc::Vec3 f = carrier->transform().position();
    transform().setPosition({bc::lerp(p.x, f.x, followRate), bc::lerp(p.y, f.y, followRate), p.z});
}

// The first contact is taken once: _stickEnable goes off, the collider becomes a trigger and the
// body static, so physics no longer moves the bomb. From then on it sits at the touched object's
// position plus the stored offset, and stays put if that object disappears.
void BoomBase::stickSet() {
    if (_stickEnable) {
        if (bc::GameObject* hit = touching()) {
            _stickEnable = false;
            if (circleCollider) circleCollider->setTrigger(true);
            if (rb2d) rb2d->setBodyType(bc::RigidbodyType2D::Static);
            const bc::Vec3 d = transform().position() - hit->transform().position();
            x_offset = d.x;
            y_offset = d.y;
            beStickObj = hit;
        }
    }
    if (bc::GameObject* on = beStickObj.get()) {
        const bc::Vec3 o = on->transform().position();
        transform().setPosition({o.x + x_offset, o.y + y_offset, transform().position().z});
    }
}

bc::Routine BoomBase::IBoom() {
    co_await bc::WaitForSeconds{Time};
    if (bc::Camera* cam = bc::Camera::main()) cam->shake(0.1f, 0.2f);
    const bc::Vec3 pos = transform().position();
    if (bc::ParticleSystem* effect = BoomP.get()) {
        const bc::GameObject& t = effect->gameObject();
        world().instantiate(t, pos, t.transform().rotation());
    }
    if (AudioManager::instance)
        AudioManager::instance->Play("BombSound" + std::to_string(bc::Random::range(1, 6)), 1);
    // Moved to a local and replaced before the call, so the callable stays alive even if it
    // assigns EndAction itself. It runs ahead of checkBoomArea, so whatever it spawns or kills is
    // already done when the blast looks for characters.
    std::function<void()> end = std::move(EndAction);
    EndAction = [] {};
    if (end) end();
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->postSetting) gm->postSetting->colorShift += cam_Boom_Fx;
    checkBoomArea();
    world().destroy(&gameObject());
}

// Characters count when strictly nearer than BoomArea. Those on the thrower's side are pushed but
// take no damage. The tilemaps get the same centre and radius. Without a GameManager the blast
// reaches nothing.
void BoomBase::checkBoomArea() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const bc::Vec2 pos = transform().position().xy();
    for (const bc::Ref<CharacterControl>& ref : gm->_characterControls) {
        CharacterControl* c = ref.get();
        if (!c) continue;
        const bc::Vec2 to = c->transform().position().xy() - pos;
        if (!(to.length() < BoomArea)) continue;
        c->SetBeenBoomDir(pos, BoomPower);
        // A player still recovering from the last hit is pushed but not hurt.
        if (c->kind == _fireKind || c->recovering()) continue;
        // Set before Hurt so that the source is in place while Hurt runs. Bomb thrown by Slime
        // gives "Bomb of Slime".
        c->lastHurtBy = _fireName.empty() ? gameObject().name() : gameObject().name() + " of " + _fireName;
        if (c->Hurt(BoomKillPower)) c->PlayBloodP(bc::angleFromVector(to));
    }
    if (gm->destoryTilemap) gm->destoryTilemap->checkTileMapeDestory(pos, BoomArea);
    if (gm->attackStoneTilemap) gm->attackStoneTilemap->checkTileMapeDestory(pos, BoomArea);
}

bc::LineRenderer* BoomBase::GetLinRenderer(bc::GameObject& obj) {
    if (auto* lr = obj.getComponent<bc::LineRenderer>()) return lr;
    return obj.addComponent<bc::LineRenderer>();
}

void BoomBase::ToDrawCircle(bc::GameObject& obj, bc::Vec3 center, float radius) {
    bc::LineRenderer* lr = GetLinRenderer(obj);
    lr->sortingOrder = LayerOrder;
    lr->startWidth = lr->endWidth = 0.05f;
    const bc::Color c = _fireKind == CharacterControl::ENEMY ? enemyBoomAreaColor : BoomAreaLinColor;
    lr->startColor = lr->endColor = c;
    if (lr->materialName != BoomAreaDrawLinMateral) {
        lr->materialName = BoomAreaDrawLinMateral;
        lr->setSharedMaterial(bc::Material::named(BoomAreaDrawLinMateral));
    }
    const bc::Vec3 right = obj.transform().right();
    const auto& table = circleTable();
    m_circle.resize(table.size());
    // Turns each unit point by the object's rotation, reading right as the cosine and sine of its
    // angle, then scales and shifts it. For right = (0, 1) the first point (1, 0) becomes (0, 1),
    // so the circle starts at the top.
    for (size_t i = 0; i < table.size(); ++i) {
        const bc::Vec2 u = table[i];
        m_circle[i] = {center.x + (right.x * u.x - right.y * u.y) * radius,
                       center.y + (right.x * u.y + right.y * u.x) * radius, center.z};
    }
    lr->setPositions(m_circle);
}

bc::GameObject* BoomBase::spawnFragment(const bc::GameObject* fragment, bc::Vec3 pos, float force) {
    if (!fragment) return nullptr;
    bc::GameObject* copy = world().instantiate(*fragment, pos, fragment->transform().rotation());
    // Boom_Normal has a flag that turns scattering off; Boom_Break has none, so its fragment count
    // is set to 0 instead.
    for (Boom_Normal* b : copy->getComponents<Boom_Normal>()) b->Breaks = false;
    for (Boom_Break* b : copy->getComponents<Boom_Break>()) b->boomNum = 0;
    // Picks x and derives y as sqrt(1 - x * x), which gives a direction of length 1: x = 0.6 goes
    // with y = 0.8. The max keeps a rounding error from putting a negative number under the root.
    const float x = bc::Random::range(-1.f, 1.f);
    if (auto* rb = copy->getComponent<bc::Rigidbody2D>())
        rb->addForce(bc::Vec2(x, std::sqrt(std::max(0.f, 1 - x * x))) * force);
    return copy;
}
