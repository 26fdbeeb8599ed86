#pragma once
// The one test world the game's fixtures build on: on top of a stepped world (WorldTest.hpp), a rock
// grid on the Ground layer, the run manager and a player that stays where it is put. Fixtures that
// need only some of them take the steps one by one.
#include "characters/CharacterControl.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace testworld {

constexpr int kPlayerLayer = 1;
constexpr int kEnemyLayer = 2;
constexpr int kGround = 3;

struct TestWorld : WorldTest {
    bc::TileAsset rockTile{"rock", "rock", bc::TileShape::Full};
    bc::Tilemap* rock = nullptr;
    GameManager* gm = nullptr;
    CharacterControl* player = nullptr;

    // The rock grid, the run manager and a player standing at `feet`, with the engine seeded.
    void buildWorld(uint64_t seed, bc::Vec2 feet, int playerHp) {
        bc::Random::seed(seed);
        addRock();
        addRunManager();
        player = makePlayer(feet, playerHp);
        gm->player = &player->gameObject();
    }
    // An empty rock grid with its collider, on the Ground layer as the caves have it.
    bc::Tilemap* addRock(const char* name = "Rock") {
        bc::GameObject* g = world.createObject(name);
        g->setLayer(kGround);
        rock = g->addComponent<bc::Tilemap>();
        g->addComponent<bc::TilemapCollider2D>();
        return rock;
    }
    // The run manager with the post effects it drives.
    GameManager* addRunManager() {
        bc::GameObject* m = world.createObject("GameManager");
        gm = m->addComponent<GameManager>();
        gm->postSetting = m->addComponent<bc::PostSettings>();
        return gm;
    }

    void fill(int x0, int y0, int x1, int y1, bool on = true) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) rock->grid().setTile({x, y}, on ? &rockTile : nullptr);
    }

    // A player that stays where it is put (no input of its own), its feet at `feet`.
    CharacterControl* makePlayer(bc::Vec2 feet, int hp) {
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
        c->HP_MAX = hp;
        c->RunEnable = false;
        o->setActive(true);
        return c;
    }
    void putPlayer(bc::Vec2 feet) { player->transform().setPosition({feet.x, feet.y, 0}); }
};

}  // namespace testworld
