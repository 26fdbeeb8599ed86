#pragma once
// A tiny level for the character tests: solid tiles and one-way tiles on a physics world, and
// characters whose box collider follows their object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "characters/input/VirtualInputManager.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/TileGridCollider.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "support/WorldTest.hpp"

namespace chartest {

constexpr int kGround = 3;
constexpr int kPlayerLayer = 1;

struct LevelFixture : testworld::WorldTest {
    bc::PhysicsWorld& physics = bc::PhysicsService::of(world).world();
    bc::TileGrid& solid = grid("Solid", "");
    bc::TileGrid& through = grid("OneWay", "Through");
    bc::TileAsset full{"rock", "rock", bc::TileShape::Full};
    std::vector<std::unique_ptr<bc::TileAsset>> slopes;

    // A tile grid object on the Ground layer with its collider, as the level scenes have them.
    bc::TileGrid& grid(const char* name, const char* tag) {
        bc::GameObject* o = world.createObject(name);
        o->setLayer(kGround);
        if (*tag) o->setTag(tag);
        auto* map = o->addComponent<bc::Tilemap>();
        o->addComponent<bc::TilemapCollider2D>();
        return map->grid();
    }
    void fill(bc::TileGrid& g, int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) g.setTile({x, y}, &full);
    }
    // A slope of `degrees` (negative falls to the right) over cells x0..x1 whose surface starts at
    // height `start` above row y at x0's left edge; the cells below it are filled solid.
    void slope(float degrees, int x0, int x1, int y, float start) {
        float h = start;
        const float rise = std::tan(degrees * bc::kPi / 180.f);
        for (int x = x0; x <= x1; ++x) {
            // The surface crosses this column from h to h + rise: put slope cells where it runs.
            float lo = std::min(h, h + rise), hi = std::max(h, h + rise);
            for (int row = int(std::floor(lo)); row < int(std::ceil(hi)); ++row) {
                slopes.push_back(std::make_unique<bc::TileAsset>(
                    bc::makeSlopeTile("slope", "slope", degrees, h - float(row))));
                solid.setTile({x, y + row}, slopes.back().get());
            }
            for (int row = 0; row < int(std::floor(lo)); ++row) solid.setTile({x, y + row}, &full);
            h += rise;
        }
    }

    // A character whose box (size, centred on its position) sits on the Player layer.
    bc::GameObject* makeMover(bc::Vec2 pos, bc::Vec2 size = {0.75f, 1.0f}) {
        bc::GameObject* o = world.createObject("Player");
        o->transform().setPosition({pos.x, pos.y, 0});
        o->setLayer(kPlayerLayer);
        o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
        o->addComponent<bc::BoxCollider2D>()->setSize(size);
        auto* c = o->addComponent<Controller2D>();
        c->collisionMask = bc::LayerMask::of(kGround);
        return o;
    }
    CharacterControl* makeCharacter(bc::Vec2 pos, CharacterControl::_kind kind = CharacterControl::PLAYER) {
        bc::GameObject* o = makeMover(pos);
        auto* cc = o->addComponent<CharacterControl>();
        cc->kind = kind;
        cc->HP_MAX = 3;
        cc->_hp_now = 3;
        cc->wallJumpClimb = {7.5f, 16};
        cc->wallJumpOff = {8.5f, 7};
        cc->wallLeap = {18, 17};
        return cc;
    }
    Fernkit::VirtualInputManager& input() { return *Fernkit::VirtualInputManager::Instance(); }

    static float bottom(const bc::GameObject* o) {
        return o->getComponent<Controller2D>()->collider->bounds().min.y;
    }
};

}  // namespace chartest
