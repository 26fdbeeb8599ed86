#pragma once
// A small level for the bomb tests on the test world: a floor of rock, the run manager, characters
// that stand still (so a fling stays readable in their velocity), and bomb templates built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bombs/BoomWeaponManager.hpp"
#include "bombs/Boom_Normal.hpp"
#include "characters/mover/Controller2D.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/TestWorld.hpp"

namespace bombtest {

using testworld::kEnemyLayer;
using testworld::kGround;
using testworld::kPlayerLayer;
constexpr int kBombLayer = 4;  // the project's Bomb layer (assets/project.json)

inline const bc::Color kStart{1, 0.42f, 0.21f, 1};
inline const bc::Color kEnd{1, 1, 1, 1};

struct BombFixture : testworld::TestWorld {
    bc::PostSettings* post = nullptr;

    // No player of the world's own: each test puts the characters it throws between.
    void SetUp() override {
        bc::Random::seed(7);
        addRock("Floor");
        fill(-20, -1, 19, -1);
        post = addRunManager()->postSetting.get();
        gm->BombNum_MAX = 3;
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
