#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bombs/AttackStone.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "cave/RandomMapBronManager.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/LineRenderer.hpp"
#include "run/GameManager.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

// A cave scene as a player meets it: loaded by name, generated on its first frame.
struct CaveScene : testworld::Stepping {
    // Members are built in this order and destroyed in reverse: the data folder outlives the
    // world, and the input reference needs the world to exist already.
    TempDataFolder data;
    bc::World world;
    bc::Input& in = world.service<bc::Input>();
    RandomMapBronManager* gen = nullptr;
    bc::Tilemap* destory = nullptr;
    bc::Tilemap* undestory = nullptr;

    explicit CaveScene(const std::string& name, uint64_t seed = 1) {
        bc::Random::seed(seed);
        EXPECT_TRUE(world.scenes().loadNow(name));
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << name << ": " << e;
        gen = world.findFirst<RandomMapBronManager>();
        destory = world.find("Destory")->getComponent<bc::Tilemap>();
        undestory = world.find("Undestory")->getComponent<bc::Tilemap>();
    }
    void oneFrame() override { world.step(); }
    void press(const char* key) {
        in.push(bc::InputEvent::keyDown(key));
        frames(1);
        in.push(bc::InputEvent::keyUp(key));
        frames(1);
    }
    bc::GameObject* player() { return world.find("Player"); }
    std::string cells() const {
        std::string s;
        const bc::Cell size = destory->boundsSize();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) s += destory->hasTile({x, y}) ? '#' : '.';
        return s;
    }
};

struct CaveShape {
    int width, height, rooms;
};

// Each test makes its caves one by one (CaveScene); the log stays off the terminal meanwhile.
struct CavesTest : ::testing::Test {
    testworld::QuietLog quiet;
};

TEST_F(CavesTest, EveryCaveGeneratesOnItsFirstFrameWithinTheView) {
    std::vector<CaveShape> shapes;
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "Cave_" + std::to_string(n);
        // Each pass has its own world and the default seed 1, so the shapes compared at the end
        // differ by scene and not by seed.
        CaveScene cave(name);
        cave.frames(2);
        ASSERT_NE(cave.gen, nullptr) << name;
        EXPECT_FALSE(cave.gen->run) << name;
        EXPECT_FALSE(cave.gen->rooms.empty()) << name;
        const bc::Cell o = cave.gen->mapOrginPos, wh = cave.gen->mapeSize_WH;
        // Border columns included, no wider than the narrowest view.
        EXPECT_LE(wh.x + 4, 22) << name;
        // The outermost of two border columns on each side: with origin 2 and width 12 these are
        // columns 0 and 15.
        EXPECT_TRUE(cave.undestory->hasTile({o.x - 2, o.y}) &&
                    cave.undestory->hasTile({o.x + wh.x + 1, o.y}));
        // Every breakable cell sits at non-negative cells, so blasts can reach it.
        EXPECT_GE(cave.destory->boundsOrigin().x, 0) << name;
        // Rows count downwards from the origin, so the map's last row is o.y - wh.y + 1. The check
        // below goes one row further.
        EXPECT_GE(cave.destory->boundsOrigin().y, 0) << name;
        EXPECT_GE(o.y - wh.y, 0) << name;
        for (const room& r : cave.gen->rooms)
            EXPECT_GT(r.orginPos.y - r.h + 1, 14) << name << ": above the boss room";
        // The hand-built boss room, in the same cells in every cave: floor below, walls beside,
        // a ceiling of crumbling walls, nothing inside.
        bc::GameObject* boss = cave.world.find("BossRoom");
        ASSERT_NE(boss, nullptr) << name;
        // The inside spans columns 4 to 17 and rows 2 to 13, so its edges lie at 4 and 18, and at
        // 2 and 14; halfway between them is (11, 8).
        EXPECT_EQ(boss->transform().position().x, 11.f) << name;
        EXPECT_EQ(boss->transform().position().y, 8.f) << name;
        for (int x = 4; x < 18; ++x) {
            EXPECT_TRUE(cave.undestory->hasTile({x, 1})) << name;
            EXPECT_TRUE(cave.destory->hasTile({x, 14})) << name;
            for (int y = 2; y < 14; ++y)
                EXPECT_FALSE(cave.destory->hasTile({x, y}) || cave.undestory->hasTile({x, y}));
        }
        EXPECT_TRUE(cave.undestory->hasTile({3, 5}) && cave.undestory->hasTile({18, 5})) << name;
        // The hero stands on the cave's top.
        cave.frames(30);
        auto* mover = cave.player()->getComponent<Controller2D>();
        EXPECT_TRUE(mover->collisions.below) << name;
        EXPECT_EQ(cave.world.faultCount(), 0u) << name;
        shapes.push_back({wh.x, wh.y, int(cave.gen->rooms.size())});
    }
    // Harder further on: deeper caves with more rooms.
    for (size_t i = 1; i < shapes.size(); ++i) {
        // Depth must grow strictly from cave to cave, while the room count may stay the same.
        EXPECT_GT(shapes[i].height, shapes[i - 1].height);
        EXPECT_GE(shapes[i].rooms, shapes[i - 1].rooms);
    }
}

TEST_F(CavesTest, TheSeedReproducesACave) {
    std::string a, b, c;
    {
        // Each block ends its world before the next one reseeds the random source, which the
        // worlds share.
        CaveScene cave("Cave_3", 11);
        cave.frames(2);
        a = cave.cells();
    }
    {
        CaveScene cave("Cave_3", 11);
        cave.frames(2);
        b = cave.cells();
    }
    {
        CaveScene cave("Cave_3", 12);
        cave.frames(2);
        c = cave.cells();
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(CavesTest, TheHeroWalksAndTheDebugBlastDigsDownReleasingMoneyThatIsCollected) {
    CaveScene cave("Cave_1", 3);
    cave.frames(30);
    const bc::Vec3 spawn = cave.player()->transform().position();
    // The hero walks the cave's top both ways.
    cave.in.push(bc::InputEvent::keyDown("d"));
    cave.frames(20);
    cave.in.push(bc::InputEvent::keyUp("d"));
    cave.frames(5);
    EXPECT_GT(cave.player()->transform().position().x, spawn.x + 1.f);
    cave.in.push(bc::InputEvent::keyDown("a"));
    // Twice as long as the walk to the right, because the hero first has to undo that walk before
    // ending up left of the spawn point.
    cave.frames(40);
    cave.in.push(bc::InputEvent::keyUp("a"));
    cave.frames(5);
    EXPECT_LT(cave.player()->transform().position().x, spawn.x - 1.f);
    // Taken after the walking, so the drop measured below comes from the six blasts. Each round
    // lasts 92 frames, two for the key and 90 for the blast and the fall.
    const float startY = cave.player()->transform().position().y;
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    // Blast, fall, blast again: the hero digs down through the cave.
    for (int blasts = 0; blasts < 6; ++blasts) {
        cave.press("b");
        cave.frames(90);
    }
    EXPECT_LT(cave.player()->transform().position().y, startY - 4.f);
    EXPECT_GT(gm->money, 0);
    EXPECT_GT(gm->stone, 0);
    EXPECT_EQ(cave.world.faultCount(), 0u);
}

}  // namespace

namespace {

TEST_F(CavesTest, LeavingACaveForAnotherTakesItsLightningStripsAlong) {
    CaveScene cave("Cave_7");
    cave.frames(3);
    // Without strips in the first cave, the empty result at the end would prove nothing.
    ASSERT_FALSE(cave.world.findAll<bc::LineRenderer>().empty());
    ASSERT_TRUE(cave.world.scenes().loadNow("Cave_1"));
    cave.frames(3);
    // Cave_1 has no stones: no strip is left over from Cave_7.
    EXPECT_TRUE(cave.world.findAll<bc::LineRenderer>().empty());
    EXPECT_EQ(cave.world.faultCount(), 0u);
}

}  // namespace
