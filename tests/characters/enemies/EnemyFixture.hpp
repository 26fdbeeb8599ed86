#pragma once
// A small cave for the enemy tests: rock tiles on the Ground layer (a floor whose top is y = 0),
// a run manager that lists the characters every frame, a player that stays where it is put, and
// the real enemy templates from assets/templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "characters/enemies/EnemyAI.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/TestWorld.hpp"

namespace enemytest {

using testworld::kGround;
using testworld::kPlayerLayer;

struct EnemyFixture : testworld::TestWorld {
    void SetUp() override {
        buildWorld(11, {8, 0}, 100);
        fill(-30, -3, 30, -1);
        gm->BombNum_MAX = 3;
    }
    using TestWorld::seconds;
    bc::GameObject* spawn(const std::string& name, bc::Vec2 pos) {
        bc::GameObject* t = bc::TemplateLibrary::get().find(name);
        EXPECT_NE(t, nullptr) << name;
        return world.instantiate(*t, bc::Vec3{pos.x, pos.y, 0});
    }
    // A walker standing on the floor at x (its box is centred on its position).
    CharacterControl* walker(const std::string& name, float x) {
        return spawn(name, {x, 0.46f})->getComponent<CharacterControl>();
    }

    float seconds() const { return float(world.time().time); }
    bc::PhysicsWorld& physics() { return bc::PhysicsService::of(world).world(); }
};

}  // namespace enemytest
