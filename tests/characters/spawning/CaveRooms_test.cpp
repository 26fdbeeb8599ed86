/*
 * Runs one of the game's cave scenes from the blast key through to the enemies that a room makes.
 * The search loop stops on the very frame a room clears spwan, so its flashes can be compared with
 * _enemyNum before any enemy exists. The world then runs past that room's playTime, and the
 * enemies are counted and checked against the ground layer.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterControl.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/WorldTest.hpp"

namespace {

constexpr int kGround = 3;

// Played from the cave's start: the hero digs straight down with the debug blast key until it
// stands in a room band long enough, and the room fills with its enemies.
using CaveRooms = testworld::WorldTest;

TEST_F(CaveRooms, DiggingDownIntoARoomBandFiresItsRoom) {
    bc::AudioSystem::useNullDevice();
    // Seeded before the load, so that random draws made while the scene loads repeat as well.
    bc::Random::seed(1);
    ASSERT_TRUE(world.scenes().loadNow("Cave_4"));
    bc::Input& in = world.service<bc::Input>();
    auto enemies = [&] {
        int n = 0;
        for (CharacterControl* c : world.findAll<CharacterControl>()) n += c->kind == CharacterControl::ENEMY;
        return n;
    };
    LVLManager* fired = nullptr;
    int flashesSeen = 0;
    // At most 30 presses of 35 frames each: a dig that meets no room ends at the assertion below
    // instead of looping forever.
    for (int press = 0; press < 30 && !fired; ++press) {
        in.push(bc::InputEvent::keyDown("b"));
        world.step();
        in.push(bc::InputEvent::keyUp("b"));
        for (int f = 0; f < 34 && !fired; ++f) {
            world.step();
            for (LVLManager* r : world.findAll<LVLManager>())
                if (!r->spwan) fired = r;
        }
    }
    ASSERT_NE(fired, nullptr) << "no room fired";
    EXPECT_EQ(enemies(), 0);
    for (const auto& o : world.objects()) flashesSeen += o->name() == "SpawnFlash";
    EXPECT_EQ(flashesSeen, fired->_enemyNum);
    EXPECT_GE(fired->_enemyNum, 1);
    for (int f = 0; f < int(fired->playTime * 60) + 10; ++f) world.step();
    // At least, not exactly: the count covers the whole scene, not just this room.
    EXPECT_GE(enemies(), fired->_enemyNum);
    // None stands inside the rock it was drawn in.
    const bc::PhysicsWorld& physics = bc::PhysicsService::of(world).world();
    for (CharacterControl* c : world.findAll<CharacterControl>())
        if (c->kind == CharacterControl::ENEMY) {
            EXPECT_EQ(physics.overlapPoint(c->transform().position().xy(), bc::LayerMask::of(kGround)),
                      nullptr);
        }
    EXPECT_EQ(world.faultCount(), 0u);
}

}  // namespace
