/*
 * Links the tiles of a tilemap into groups, draws an animated strip through each group and hurts
 * characters that come between two linked stones. The first frame builds linesList from the map;
 * after that each physics step casts rays along the groups and then updates the strip texture. The
 * order of cells in a group matters: neighbours in the list are the ends of both a drawn segment
 * and a ray. checkTileMapeDestory removes tiles, and RemoveFromGroup keeps the list and the strip
 * in step with the map.
 */
#include "bombs/AttackStone.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CharacterControl.hpp"
#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteAtlas.hpp"

BC_COMPONENT(AttackStone) {
    t.field("AttackStoneTilmap", &AttackStone::AttackStoneTilmap)
        .field("CanBeAttackLayer", &AttackStone::CanBeAttackLayer)
        .field("TileDestoryParticle", &AttackStone::TileDestoryParticle)
        .field("DrawLinMateral", &AttackStone::DrawLinMateral)
        .field("LinColor", &AttackStone::LinColor)
        .field("LayerOrder", &AttackStone::LayerOrder)
        .field("attackPower", &AttackStone::attackPower)
        .field("lightingTextures", &AttackStone::lightingTextures)
        .field("textureIndex", &AttackStone::textureIndex)
        .field("animationFps", &AttackStone::animationFps)
        .field("fps", &AttackStone::fps)
        .field("AttackTime", &AttackStone::AttackTime)
        .field("time", &AttackStone::time);
}

namespace {
constexpr float kStripWidth = 0.4f;
constexpr float kStripDepth = 5.f;
constexpr float kPuffChance = 0.2f;
}  // namespace

// Falls back to the tilemap on the same object when none is set, and can still return null, so
// callers test it.
bc::Tilemap* AttackStone::grid() {
    if (!AttackStoneTilmap) AttackStoneTilmap.reset(gameObject().getComponent<bc::Tilemap>());
    return AttackStoneTilmap.get();
}

void AttackStone::onFirstFrame() {
    AttackLineInit();
}

void AttackStone::onDestroyed() {
    // The strips are objects of their own; they go with the stones.
    for (AttackStoneGroup& g : linesList)
        if (g.lr) world().destroy(&g.lr->gameObject());
}

void AttackStone::AttackLineInit() {
    if (m_initDone) return;
    m_initDone = true;
    linesList.clear();
    bc::Tilemap* map = grid();
    if (!map) return;
    groupStones(*map);
    for (AttackStoneGroup& g : linesList) makeStrip(g);
}

// A cell joins the first group that holds any cell in its column or row, near or far; groups are
// never merged. With tiles (0,0), (1,1), (2,0) and (2,1) the first two start groups A and B, (2,0)
// joins A by its row, and (2,1) fits both but goes to A, the first found.
void AttackStone::groupStones(const bc::Tilemap& map) {
    const bc::Cell size = map.boundsSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!map.hasTile({x, y})) continue;
            AttackStoneGroup* joined = nullptr;
            for (AttackStoneGroup& g : linesList) {
                for (bc::Cell c : g.list)
                    if (c.x == x || c.y == y) {
                        joined = &g;
                        break;
                    }
                if (joined) break;
            }
            if (joined) {
                joined->list.push_back({x, y});
            } else {
                AttackStoneGroup g;
                g.list.push_back({x, y});
                linesList.push_back(std::move(g));
            }
        }
    }
}

void AttackStone::makeStrip(AttackStoneGroup& group) {
    bc::Vec3 at{0, 0, kStripDepth};
    // The strip's z is fixed here: a camera at z -10 puts it at -5. RemoveFromGroup reads it back
    // from the transform.
    if (bc::Camera* cam = bc::Camera::main()) at = at + cam->transform().position();
    bc::GameObject* o = world().createObject("AttackStoneLine");
    o->transform().setPosition(at);
    auto* lr = o->addComponent<bc::LineRenderer>();
    lr->sortingOrder = LayerOrder;
    lr->startWidth = lr->endWidth = kStripWidth;
    lr->startColor = lr->endColor = LinColor;
    if (!DrawLinMateral.empty()) lr->materialName = DrawLinMateral;
    lr->textureMode = bc::LineTextureMode::Tile;
    lr->setPositionCount(int(group.list.size()));
    for (size_t k = 0; k < group.list.size(); ++k) {
        const bc::Vec2 p = centreOf(group.list[k]);
        lr->setPosition(int(k), {p.x, p.y, at.z});
    }
    group.lr.reset(lr);
}

void AttackStone::onPhysicsStep() {
    attck();
    LRAnimation();
}

void AttackStone::attck() {
    auto& physics = bc::PhysicsService::of(world()).world();
    const float dt = world().time().fixedDeltaTime;
    for (AttackStoneGroup& g : linesList) {
        // A group of n stones gives n - 1 rays, and a lone stone gives none. The test is k + 1 <
        // size because size() - 1 would wrap round on an emptied group.
        for (size_t k = 0; k + 1 < g.list.size(); ++k) {
            const bc::Vec2 a = centreOf(g.list[k]), b = centreOf(g.list[k + 1]);
            const bc::Vec2 d = b - a;
            const float len = bc::detmath::hypot(d.x, d.y);
            if (len <= 0.f) continue;
            const bc::RaycastHit hit = physics.raycast(a, d * (1.f / len), len, CanBeAttackLayer);
            if (!hit) continue;
            // One wait serves all groups, and it runs down only when a ray hits something, by dt
            // for each such ray.
            if (time > 0.f) {
                time -= dt;
                continue;
            }
            bc::GameObject* owner = hit.collider->owner();
            auto* cc = owner ? owner->getComponent<CharacterControl>() : nullptr;
            // Only characters can be struck; anything else on the layer is a setup slip.
            if (!cc) continue;
            // The strike comes either way; a recovering player only keeps its hit points.
            const int angle = bc::Random::range(45, 135);
            if (!cc->recovering()) {
                cc->PlayBloodP(float(angle));
                cc->lastHurtBy = "attack stone";
                cc->Hurt(attackPower);
            }
            time = AttackTime;
        }
    }
}

void AttackStone::LRAnimation() {
    // fps holds the seconds since the last texture change, while animationFps is the rate: at 10
    // the texture changes once 0.1 s has built up. A rate of 0 or less holds the texture still.
    fps += world().time().fixedDeltaTime;
    if (animationFps > 0.f && fps >= 1.f / animationFps) {
        textureIndex += 1;
        if (textureIndex >= int(lightingTextures.size())) textureIndex = 0;
        fps = 0.f;
    }
    if (lightingTextures.empty()) return;
    // The index can also come from scene data, so it may start out of range. The empty list has to
    // return first because clamp needs a low bound not above the high one.
    textureIndex = std::clamp(textureIndex, 0, int(lightingTextures.size()) - 1);
    const bc::Sprite* frame = bc::SpriteAtlas::shared().get(lightingTextures[size_t(textureIndex)]);
    for (AttackStoneGroup& g : linesList)
        if (g.lr) g.lr->material().setTexture("_MainTex", frame);
}

void AttackStone::checkTileMapeDestory(bc::Vec2 pos, float r) {
    bc::Tilemap* map = grid();
    // The negated test also turns away a NaN radius, which r < 0 would let through.
    if (!map || !(r >= 0.f)) return;
    const bc::Cell size = map->boundsSize();
    // Cell numbers are taken as world units here: pos.x 3.5 and r 1.2 give columns 3 to 4. The
    // distance test in the loop then cuts the square to a circle.
    const int x0 = std::max(0, int(std::ceil(pos.x - r)));
    const int x1 = std::min(size.x - 1, int(std::floor(pos.x + r)));
    const int y0 = std::max(0, int(std::ceil(pos.y - r)));
    const int y1 = std::min(size.y - 1, int(std::floor(pos.y + r)));
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const bc::Cell c{x, y};
            const bc::Vec2 w = map->cellToWorld(c);
            if (!(r >= bc::detmath::hypot(pos.x - w.x, pos.y - w.y)) || !map->hasTile(c)) continue;
            map->setTile(c, nullptr);
            RemoveFromGroup(c);
            if (bc::Random::value() > kPuffChance)
                if (bc::GameObject* tmpl = TileDestoryParticle.get())
                    world().instantiate(*tmpl, bc::Vec3{w.x, w.y, tmpl->transform().position().z},
                                        tmpl->transform().rotation());
        }
    }
}

// Closes the gap instead of splitting the group: taking B from A, B, C leaves A and C joined by
// one segment and one ray.
void AttackStone::RemoveFromGroup(bc::Cell pos) {
    for (AttackStoneGroup& g : linesList) {
        auto it = std::find(g.list.begin(), g.list.end(), pos);
        if (it == g.list.end()) continue;
        const size_t k = size_t(it - g.list.begin());
        g.list.erase(it);
        if (bc::LineRenderer* lr = g.lr.get()) {
            const float z = lr->transform().position().z;
            lr->setPositionCount(int(g.list.size()));
            // Points before k keep their places: removing index 2 of 5 rewrites only 2 and 3.
            for (size_t i = k; i < g.list.size(); ++i) {
                const bc::Vec2 p = centreOf(g.list[i]);
                lr->setPosition(int(i), {p.x, p.y, z});
            }
        }
        return;
    }
}
