#pragma once
// A small boss room for the boss tests: rock on the Ground layer around a room 14 cells wide and
// 10 high (inside x -7..7, y 0..10), a run manager that lists the characters, a player that stays
// where it is put, and a room trigger whose rectangle covers the room.
#include <gtest/gtest.h>

#include "characters/CharacterControl.hpp"
#include "characters/LVLManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "run/GameManager.hpp"
#include "support/TempDataFolder.hpp"

namespace bosstest {

constexpr int kPlayerLayer = 1;
constexpr int kEnemyLayer = 2;
constexpr int kGround = 3;

struct BossFixture : ::testing::Test {
    TempDataFolder data;
    bc::World world;
    bc::TileAsset rockTile{"rock", "rock", bc::TileShape::Full};
    bc::Tilemap* rock = nullptr;
    GameManager* gm = nullptr;
    CharacterControl* player = nullptr;

    void SetUp() override {
        bc::setLogToStderr(false);
        bc::Random::seed(5);
        bc::GameObject* g = world.createObject("Rock");
        g->setLayer(kGround);
        rock = g->addComponent<bc::Tilemap>();
        g->addComponent<bc::TilemapCollider2D>();
        fill(-10, -3, 9, -1);  // floor
        fill(-10, 10, 9, 12);  // ceiling
        fill(-10, 0, -8, 9);   // left wall
        fill(7, 0, 9, 9);      // right wall
        bc::GameObject* m = world.createObject("GameManager");
        gm = m->addComponent<GameManager>();
        gm->postSetting = m->addComponent<bc::PostSettings>();
        gm->playerLayer = bc::LayerMask::of(kPlayerLayer);
        player = makePlayer({-5, 0});
        gm->player = &player->gameObject();
    }
    void TearDown() override { bc::setLogToStderr(true); }

    void fill(int x0, int y0, int x1, int y1, bool on = true) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) rock->grid().setTile({x, y}, on ? &rockTile : nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    void seconds(float s) { frames(int(s * 60.f + 0.5f)); }
    // The boss the run manager knows falls to 0 hit points: it goes, and the run is won.
    void killAndExpectVictory(CharacterControl* boss) {
        ASSERT_EQ(gm->Boss.get(), boss);
        boss->HP_NOW(0);
        frames(2);
        EXPECT_FALSE(boss->gameObject().activeSelf());
        EXPECT_TRUE(gm->GameSuccess);
        EXPECT_FALSE(gm->setSuccessUi);
    }

    CharacterControl* makePlayer(bc::Vec2 feet) {
        bc::GameObject* o = world.createObject("Player");
        o->setActive(false);
        o->setTag("Player");
        o->setLayer(kPlayerLayer);
        o->transform().setPosition({feet.x, feet.y, 0});
        o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
        auto* box = o->addComponent<bc::BoxCollider2D>();
        box->setSize({0.7f, 0.92f});
        box->setOffset({0, 0.46f});
        auto* c = o->addComponent<CharacterControl>();
        c->kind = CharacterControl::PLAYER;
        c->HP_MAX = 100;
        c->RunEnable = false;
        o->setActive(true);
        return c;
    }
    void putPlayer(bc::Vec2 feet) { player->transform().setPosition({feet.x, feet.y, 0}); }

    // The boss room's trigger, not armed: the tests make and link the bosses themselves.
    LVLManager* room(bc::Vec2 at = {0, 5}, bc::Vec2 size = {12, 8}) {
        bc::GameObject* o = world.createObject("BossRoom");
        o->setActive(false);
        o->transform().setPosition({at.x, at.y, 0});
        auto* r = o->addComponent<LVLManager>();
        r->kind = LVLManager::boss;
        r->size = size;
        o->setActive(true);
        return r;
    }

    // A boss character at pos: kind enemy with Boss set, never moved by its own controller.
    template <class... Cs>
    bc::GameObject* bossObject(const char* name, bc::Vec2 pos, int hp = 10) {
        bc::GameObject* o = world.createObject(name);
        o->setActive(false);
        o->setLayer(kEnemyLayer);
        o->transform().setPosition({pos.x, pos.y, 0});
        o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
        o->addComponent<bc::BoxCollider2D>()->setSize({2, 2});
        auto* c = o->addComponent<CharacterControl>();
        c->kind = CharacterControl::ENEMY;
        c->Boss = true;
        c->HP_MAX = hp;
        c->RunEnable = false;
        return o;
    }
};

}  // namespace bosstest
