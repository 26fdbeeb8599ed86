// Every cave: the hero throws a real bomb from its spawn and the blast opens the rock where it lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bombs/Boom_Normal.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "characters/CharacterControl.hpp"
#include "market/save/Save.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace {

class CaveThrow : public testworld::WorldTest, public ::testing::WithParamInterface<int> {
  protected:
    bc::Input& in = world.service<bc::Input>();

    void SetUp() override {
        // A fixed seed makes random choices repeat from run to run, and the null device lets the
        // test run without sound hardware. Both are set before the scene loads. A failed load ends
        // the setup, and GoogleTest then skips the test body.
        bc::Random::seed(5);
        bc::AudioSystem::useNullDevice();
        ASSERT_TRUE(world.scenes().loadNow("Cave_" + std::to_string(GetParam())));
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        frames(30);
    }
    int tiles(const bc::Tilemap& map) const {
        int n = 0;
        // The bounds may start at any cell, so the scan runs from the origin up to, but not
        // including, origin plus size.
        const bc::Cell o = map.boundsOrigin(), s = map.boundsSize();
        for (int x = o.x; x < o.x + s.x; ++x)
            for (int y = o.y; y < o.y + s.y; ++y) n += map.hasTile({x, y});
        return n;
    }
};

TEST_P(CaveThrow, TheThrowKeyThrowsABombThatOpensTheRock) {
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(gm->destoryTilemap);
    const bc::Tilemap& rock = *gm->destoryTilemap->gameObject().getComponent<bc::Tilemap>();
    // Read before the key press, as later checks compare against these values.
    const int before = tiles(rock), magazine = gm->BombNum_Now, stock = Save::instance->mLoad().MyBombNum;
    // The press and the release get a frame each, so the game sees a full key stroke, which must
    // yield exactly one bomb.
    in.push(bc::InputEvent::keyDown("k"));
    world.step();
    in.push(bc::InputEvent::keyUp("k"));
    world.step();
    ASSERT_EQ(world.findAll<Boom_Normal>().size(), 1u);
    EXPECT_EQ(gm->BombNum_Now, magazine - 1);
    // The save is loaded again, so this checks the stored stock and not just the magazine in
    // memory.
    EXPECT_EQ(Save::instance->mLoad().MyBombNum, stock - 1);
    frames(4 * 60);
    EXPECT_TRUE(world.findAll<Boom_Normal>().empty());
    EXPECT_LT(tiles(rock), before) << "the blast broke no rock";
    CharacterControl* hero = gm->player->getComponent<CharacterControl>();
    EXPECT_EQ(hero->HP_NOW(), hero->HP_MAX) << "the hero's own bomb never hurts it";
}

// Range excludes its end, so this runs Cave_1 to Cave_7.
INSTANTIATE_TEST_SUITE_P(Caves, CaveThrow, ::testing::Range(1, 8));

}  // namespace
