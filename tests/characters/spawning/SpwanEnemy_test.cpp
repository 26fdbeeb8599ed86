#include "characters/spawning/SpwanEnemy.hpp"

#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterControl.hpp"
#include "characters/spawning/playTest_EnemyListener.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "run/KillEnemyNumManager.hpp"
#include "support/WorldTest.hpp"

namespace {

// The test level as it loads, with the hero stepped out of play so that the group stays as it is
// made (nobody chases, throws or blows up) and only the kills made here count.
struct PlayTestGroup : testworld::WorldTest {
    SpwanEnemy* spawner = nullptr;

    void SetUp() override {
        bc::AudioSystem::useNullDevice();
        ASSERT_TRUE(world.scenes().loadNow("PlayTest"));
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        spawner = world.findFirst<SpwanEnemy>();
        ASSERT_NE(spawner, nullptr);
        world.find("Player")->setActive(false);
    }

    void seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) world.step();
    }
    int alive() { return int(world.findAll<playTest_EnemyListener>().size()); }
    void kill(int n) {
        for (playTest_EnemyListener* l : world.findAll<playTest_EnemyListener>()) {
            if (n-- <= 0) break;
            l->gameObject().getComponent<CharacterControl>()->HP_NOW(0);
        }
        world.step();
    }
    int kills() { return KillEnemyNumManager::instance->killEnemyNum(); }
};

TEST_F(PlayTestGroup, StartsWithFourOneByOneAndRefillsToFourAfterKills) {
    seconds(1.4f);
    EXPECT_EQ(alive(), 0);
    seconds(0.2f);
    EXPECT_EQ(alive(), 1);
    seconds(1.6f);
    EXPECT_EQ(alive(), 2);
    seconds(3.4f);
    EXPECT_EQ(alive(), 4);
    EXPECT_EQ(int(spawner->enemys.size()), 4);
    // The group is done 1.6 s after its last enemy (a kill before that is made up at once).
    EXPECT_FALSE(spawner->spwan);
    seconds(1.7f);
    EXPECT_TRUE(spawner->spwan);

    // Down to two: no top-up.
    kill(2);
    EXPECT_EQ(alive(), 2);
    EXPECT_EQ(kills(), 2);
    seconds(5);
    EXPECT_EQ(alive(), 2);

    // Down to one: 2 s later the group fills up again, one every 1.6 s.
    kill(1);
    EXPECT_EQ(kills(), 3);
    seconds(1.9f);
    EXPECT_EQ(alive(), 1);
    seconds(0.2f);
    EXPECT_EQ(alive(), 2);
    seconds(3.4f);
    EXPECT_EQ(alive(), 4);
    EXPECT_EQ(int(spawner->enemys.size()), 4);
    seconds(4);
    EXPECT_EQ(alive(), 4);
}

}  // namespace
