#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/enemies/Electric_Enemy.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "characters/spawning/SpwanEnemy.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

// The level data the room code relies on: rooms that can fire, flash frames that exist, point
// ranges of at least two, and caves that get harder.
TEST(EnemyData, EveryCaveHasArmedRoomsThatCanFireAboveItsBossRoom) {
    testworld::QuietLog quiet;
    TempDataFolder data;
    bc::AudioSystem::useNullDevice();
    bc::SpriteAtlas sheets;
    ASSERT_GT(sheets.loadAssets(BLASTCAVE_ASSET_DIR), 100);
    float lastDelay = 1e9f;
    size_t lastRooms = 0;
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "Cave_" + std::to_string(n);
        SCOPED_TRACE(name);
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow(name));
        // The boss room's own trigger is the bosses' business; these are the enemy rooms.
        std::vector<LVLManager*> rooms;
        for (LVLManager* r : world.findAll<LVLManager>())
            if (r->kind != LVLManager::boss) rooms.push_back(r);
        ASSERT_FALSE(rooms.empty());
        const bc::GameObject* boss = world.find("BossRoom");
        ASSERT_NE(boss, nullptr);
        const float bossTop = boss->transform().position().y + boss->transform().localScale().y / 2;
        for (LVLManager* r : rooms) {
            EXPECT_TRUE(r->spwan);
            EXPECT_EQ(r->kind, LVLManager::enemy);
            EXPECT_FALSE(r->EnemyPre.empty());
            for (const auto& t : r->EnemyPre) EXPECT_TRUE(t);
            ASSERT_FALSE(r->sps.empty());
            for (const std::string& s : r->sps) EXPECT_NE(sheets.find(s), nullptr) << s;
            EXPECT_GT(r->playTime, 0.f);
            EXPECT_GT(r->size.x, 0.f);
            EXPECT_GT(r->size.y, 0.f);
            EXPECT_GE(r->enemyNum, 1);
            // Only the boss's escort fires in its room, and only after the boss has come, wherever
            // on the room's floor the hero stands (beside the grid-node boss's lattice too).
            if (r->gameObject().name().rfind("BossRoomEscort", 0) == 0) {
                const LVLManager* bossRoom = boss->getComponent<LVLManager>();
                EXPECT_LT(r->Y_MIN, bossTop) << "the escort joins the fight";
                EXPECT_GT(r->spwanDalyTime, bossRoom->spwanDalyTime);
                EXPECT_LE(r->X_MIN, bossRoom->X_MIN - 1.4f) << "the escort's room reaches the walls";
                EXPECT_GE(r->X_MAX, bossRoom->X_MAX + 1.4f) << "the escort's room reaches the walls";
            } else {
                EXPECT_GT(r->Y_MIN, bossTop) << "the boss room is left alone";
            }
        }
        EXPECT_EQ(world.findAll<LVLManager>().size() - rooms.size(), 1u) << "one boss room";
        // Deeper caves: the rooms on the way down come sooner and there are more of them.
        std::erase_if(rooms, [](const LVLManager* r) { return r->gameObject().name().rfind("BossRoomEscort", 0) == 0; });
        ASSERT_FALSE(rooms.empty());
        EXPECT_LE(rooms[0]->spwanDalyTime, lastDelay);
        EXPECT_GE(rooms.size(), lastRooms);
        lastDelay = rooms[0]->spwanDalyTime;
        lastRooms = rooms.size();
    }
}

TEST(EnemyData, LightningTemplatesDrawAtLeastTwoPointsAStrip) {
    testworld::QuietLog quiet;
    for (const char* name : {"Enemy_Lightning", "Enemy_Flyer"}) {
        bc::GameObject* t = bc::TemplateLibrary::get().find(name);
        ASSERT_NE(t, nullptr) << name;
        auto* e = t->getComponent<Electric_Enemy>();
        ASSERT_NE(e, nullptr) << name;
        EXPECT_GE(e->posNum.x, 2.f) << name;
        EXPECT_GT(e->offsetR, 0.f) << name;
        EXPECT_NE(e->rayHitLayerMask.value, 0u) << name;
    }
}

}  // namespace
