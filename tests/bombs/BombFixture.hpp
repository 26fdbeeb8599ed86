#pragma once
// A small level for the bomb tests: a floor of tiles on the Ground layer, a run manager that lists
// the characters every frame, characters that stand still (so a fling stays readable in their
// velocity), and bomb templates built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bombs/BoomWeaponManager.hpp"
#include "bombs/Boom_Normal.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "run/GameManager.hpp"

namespace bombtest {

// The project's layers (assets/project.json).
constexpr int kPlayerLayer = 1;
constexpr int kEnemyLayer = 2;
constexpr int kGround = 3;
constexpr int kBombLayer = 4;

inline const bc::Color kStart{1, 0.42f, 0.21f, 1};
inline const bc::Color kEnd{1, 1, 1, 1};

struct BombFixture : ::testing::Test {
    bc::World world;
    bc::TileAsset rock{"rock", "rock", bc::TileShape::Full};
    bc::Tilemap* floor = nullptr;
    GameManager* gm = nullptr;
    bc::PostSettings* post = nullptr;

    void SetUp() override {
        bc::setLogToStderr(false);
        bc::Random::seed(7);
        bc::GameObject* g = world.createObject("Floor");
        g->setLayer(kGround);
        floor = g->addComponent<bc::Tilemap>();
        g->addComponent<bc::TilemapCollider2D>();
        for (int x = -20; x < 20; ++x) floor->grid().setTile({x, -1}, &rock);
        bc::GameObject* m = world.createObject("GameManager");
        post = m->addComponent<bc::PostSettings>();
        gm = m->addComponent<GameManager>();
        gm->postSetting = post;
        gm->BombNum_MAX = 3;
    }
    void TearDown() override { bc::setLogToStderr(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    // A character standing at pos (feet on the floor when y = 0) that never moves by itself.
    CharacterControl* character(bc::Vec2 pos, CharacterControl::_kind kind, int hp = 3) {
        bc::GameObject* o = world.createObject(kind == CharacterControl::PLAYER ? "Player" : "Enemy");
        o->setLayer(kind == CharacterControl::PLAYER ? kPlayerLayer : kEnemyLayer);
        o->transform().setPosition({pos.x, pos.y, 0});
        o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
        o->addComponent<bc::BoxCollider2D>()->setSize({0.7f, 0.9f});
        o->addComponent<bc::SpriteRenderer>();
        auto* c = o->addComponent<CharacterControl>();
        c->kind = kind;
        c->HP_MAX = hp;
        c->_hp_now = hp;
        c->RunEnable = false;
        return c;
    }

    // A bomb template: a 0.25 radius ball on the Bomb layer with an "SP" sprite child.
    template <class B = Boom_Normal>
    static bc::GameObject* bombTemplate(const std::string& name, float fuse = 1.f, float radius = 2.f) {
        auto root = std::make_unique<bc::GameObject>(name);
        root->setLayer(kBombLayer);
        root->addComponent<bc::Rigidbody2D>();
        root->addComponent<bc::CircleCollider2D>()->radius = 0.25f;
        auto* b = root->addComponent<B>();
        auto sp = std::make_unique<bc::GameObject>("SP");
        sp->addComponent<bc::SpriteRenderer>();
        bc::GameObject* spRaw = bc::TemplateLibrary::get().own(std::move(sp));
        spRaw->transform().setParent(&root->transform(), false);
        b->SP = spRaw;
        b->BoomArea = radius;
        b->BoomPower = 10;
        b->BoomKillPower = 1;
        b->Time = fuse;
        b->startColor = kStart;
        b->endColor = kEnd;
        b->stickLayer = bc::LayerMask::of(kGround);
        return bc::TemplateLibrary::get().add(name, std::move(root));
    }

    // A copy of a template at pos, thrown by thrower (which may be null).
    template <class B = Boom_Normal>
    B* drop(const bc::GameObject* tmpl, bc::Vec2 pos, CharacterControl* thrower) {
        bc::GameObject* o = world.instantiate(*tmpl, bc::Vec3{pos.x, pos.y, 0});
        B* b = o->getComponent<B>();
        b->fireCharacter = thrower;
        return b;
    }
};

}  // namespace bombtest
