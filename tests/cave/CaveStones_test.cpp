// The caves' attack stones are laid out in pairs; stones group by shared rows and columns, so a
// pair that meets another pair's row or column would merge with it into one long strip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "bombs/AttackStone.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

using Cells = std::set<std::pair<int, int>>;

// A world per seed, each made in the test; the log stays off the terminal meanwhile.
struct CaveStones : ::testing::TestWithParam<int> {
    testworld::QuietLog quiet;
    TempDataFolder data;
};

TEST_P(CaveStones, EveryGroupIsOnePairWithAShortStripWhateverTheSeed) {
    const std::string name = "Cave_" + std::to_string(GetParam());
    Cells first;
    for (uint64_t seed : {1u, 2u, 3u, 17u, 4242u}) {
        SCOPED_TRACE(name + " seed " + std::to_string(seed));
        bc::Random::seed(seed);
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow(name));
        world.step();  // the stones group on their first frame, after the cave is written
        AttackStone* s = world.findFirst<AttackStone>();
        ASSERT_TRUE(s);
        Cells cells;
        for (const AttackStoneGroup& g : s->linesList) {
            ASSERT_EQ(g.list.size(), 2u) << "a stone alone never strikes; more than two merged";
            const bc::Cell a = g.list[0], b = g.list[1];
            EXPECT_TRUE(a.x == b.x || a.y == b.y);
            EXPECT_LE(std::abs(a.x - b.x) + std::abs(a.y - b.y), 12) << "a strip through the rock";
            cells.insert({a.x, a.y});
            cells.insert({b.x, b.y});
        }
        // The stones are the scene's own: no seed moves them.
        if (first.empty()) first = cells;
        EXPECT_EQ(cells, first);
    }
}

INSTANTIATE_TEST_SUITE_P(Caves, CaveStones, ::testing::Range(1, 8));

}  // namespace
