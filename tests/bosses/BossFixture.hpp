#pragma once
// A small boss room for the boss tests: rock on the Ground layer around a room 14 cells wide and
// 10 high (inside x -7..7, y 0..10), a run manager that lists the characters, a player that stays
// where it is put, and a room trigger whose rectangle covers the room.
#include <gtest/gtest.h>

#include "characters/CharacterControl.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "support/TestWorld.hpp"

namespace bosstest {

using testworld::kEnemyLayer;
using testworld::kGround;
using testworld::kPlayerLayer;

struct BossFixture : testworld::TestWorld {
    void SetUp() override {
        buildWorld(5, {-5, 0}, 100);
        gm->playerLayer = bc::LayerMask::of(kPlayerLayer);
        fill(-10, -3, 9, -1);  // floor
        fill(-10, 10, 9, 12);  // ceiling
        fill(-10, 0, -8, 9);   // left wall
        fill(7, 0, 9, 9);      // right wall
    }
    // The boss the run manager knows falls to 0 hit points: it goes, and the run is won.
    void killAndExpectVictory(CharacterControl* boss) {
        ASSERT_EQ(gm->Boss.get(), boss);
        boss->HP_NOW(0);
        frames(2);
        EXPECT_FALSE(boss->gameObject().activeSelf());
        EXPECT_TRUE(gm->GameSuccess);
        EXPECT_FALSE(gm->setSuccessUi);
    }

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
