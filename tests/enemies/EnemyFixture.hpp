#pragma once
// A small cave for the enemy tests: rock tiles on the Ground layer (a floor whose top is y = 0),
// a run manager that lists the characters every frame, a player that stays where it is put, and
// the real enemy templates from assets/templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterControl.hpp"
#include "characters/Controller2D.hpp"
#include "characters/EnemyAI.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "run/GameManager.hpp"
#include "support/TempDataFolder.hpp"

namespace enemytest {

constexpr int kPlayerLayer = 1;
constexpr int kGround = 3;

struct EnemyFixture : ::testing::Test {
    TempDataFolder data;
    bc::World world;
    bc::TileAsset rockTile{"rock", "rock", bc::TileShape::Full};
    bc::Tilemap* rock = nullptr;
    GameManager* gm = nullptr;
    CharacterControl* player = nullptr;

    void SetUp() override {
        bc::setLogToStderr(false);
        bc::Random::seed(11);
        bc::GameObject* g = world.createObject("Rock");
        g->setLayer(kGround);
        rock = g->addComponent<bc::Tilemap>();
        g->addComponent<bc::TilemapCollider2D>();
        fill(-30, -3, 30, -1);
        bc::GameObject* m = world.createObject("GameManager");
        gm = m->addComponent<GameManager>();
        gm->postSetting = m->addComponent<bc::PostSettings>();
        gm->BombNum_MAX = 3;
        player = makePlayer({8, 0});
        gm->player = &player->gameObject();
    }
    void TearDown() override { bc::setLogToStderr(true); }

    void fill(int x0, int y0, int x1, int y1, bool on = true) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) rock->grid().setTile({x, y}, on ? &rockTile : nullptr);
    }

    // The player's box sits on its feet, as the Player template has it; it never moves by itself.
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

    bc::GameObject* spawn(const std::string& name, bc::Vec2 pos) {
        bc::GameObject* t = bc::TemplateLibrary::get().find(name);
        EXPECT_NE(t, nullptr) << name;
        return world.instantiate(*t, bc::Vec3{pos.x, pos.y, 0});
    }
    // A walker standing on the floor at x (its box is centred on its position).
    CharacterControl* walker(const std::string& name, float x) {
        return spawn(name, {x, 0.46f})->getComponent<CharacterControl>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    float seconds() const { return float(world.time().time); }
    bc::PhysicsWorld& physics() { return bc::PhysicsService::of(world).world(); }
};

}  // namespace enemytest
