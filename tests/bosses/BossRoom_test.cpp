#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/BossFixture.hpp"
#include "bosses/Boss03.hpp"
#include "bosses/BossBase.hpp"
#include "bosses/DrawMesh.hpp"
#include "characters/spawning/LVLManager.hpp"
#include "menus/main_menu/HardSendManager.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/input/Input.hpp"
#include "support/KeySteer.hpp"
#include "support/WorldTest.hpp"

using namespace bosstest;

namespace {

const std::vector<std::string> kFlash{"room_flash_0", "room_flash_1", "room_flash_2", "room_flash_3",
                                      "room_flash_4"};

struct BossRooms : BossFixture {
    void TearDown() override {
        // The instance is static and outlives this test's world, so it is cleared here to keep one
        // test's difficulty out of the next.
        HardSendManager::instance.reset();
        BossFixture::TearDown();
    }
    // Builds a room that spawns one kind of boss. It covers x -5..5 and y 1..9, so the player's
    // starting place at (-5, 0) lies below it and nothing is triggered until the test moves the
    // player in.
    LVLManager* armed(const char* boss) {
        bc::GameObject* o = world.createObject("BossRoom");
        o->setActive(false);
        o->transform().setPosition({0, 5, 0});
        auto* r = o->addComponent<LVLManager>();
        r->spwan = true;
        r->spwanDalyTime = 0.2f;
        r->kind = LVLManager::boss;
        r->enemyNum = 1;
        r->BossPre = {bc::TemplateLibrary::get().find(boss)};
        r->sps = kFlash;
        r->playTime = 0.5f;
        r->size = {10, 8};
        o->setActive(true);
        return r;
    }
    // Stands in for the difficulty chosen before the run: the room takes its enemy count from this
    // object, and index 2 turns an enemyNum of 1 into three bosses.
    void carry(int index) {
        auto* h = world.createObject("HardSendManager")->addComponent<HardSendManager>();
        h->enemySpwanF = HardSendManager::enemiesFor(index);
    }
    // Hidden ones too: the lightning boss is inactive while it teleports.
    std::vector<BossBase*> bosses() {
        std::vector<BossBase*> out;
        // Walks over all objects of the world, leaving out those already marked for destruction,
        // so bosses from an earlier pass are not counted again.
        for (const auto& o : world.objects())
            if (auto* b = o->getComponent<BossBase>(); b && !o->destroyPending()) out.push_back(b);
        return out;
    }
};

// The run follows one boss only (the last to register), so at every difficulty of the menu the
// boss room makes exactly one, and its death wins the run.
TEST_F(BossRooms, AtEveryDifficultyABossRoomMakesOneBossThatTheRunFollows) {
    for (const char* boss : {"Boss01", "Boss02", "Boss03"}) {
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(std::string(boss) + " at " + std::to_string(index + 1) + " bars");
            carry(index);
            LVLManager* r = armed(boss);
            putPlayer({0, 2});
            seconds(2);
            const auto made = bosses();
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0]->lvlmanager.get(), r);
            // The boss the bar follows and whose death wins the run.
            EXPECT_EQ(gm->Boss.get(), made[0]->gameObject().getComponent<CharacterControl>());
            world.destroy(&made[0]->gameObject());
            world.destroy(&r->gameObject());
            world.destroy(&HardSendManager::instance->gameObject());
            frames(2);
        }
    }
}

// Every cave's boss room, reached from the spawn by keys only: the hero digs straight down with
// the debug blast key, through the crumbling ceiling, and the room makes its boss.
struct CaveBossRoom : testworld::WorldTest, ::testing::WithParamInterface<int> {};

TEST_P(CaveBossRoom, TheHeroDigsDownToTheBossRoomAndItsBossComes) {
    const int n = GetParam();
    const char* expected[] = {"", "Boss01", "Boss01", "Boss02", "Boss03", "Boss02", "Boss03", "Boss03"};
    bc::Random::seed(1);
    ASSERT_TRUE(world.scenes().loadNow("Cave_" + std::to_string(n)));
    bc::GameObject* room = world.find("BossRoom");
    ASSERT_TRUE(room);
    auto* r = room->getComponent<LVLManager>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, LVLManager::boss);
    ASSERT_EQ(r->BossPre.size(), 1u);
    EXPECT_EQ(r->BossPre[0]->name(), expected[n]);
    bc::Input& in = world.service<bc::Input>();
    bc::GameObject* player = world.find("Player");
    // The way down is the subject here, not surviving the caves' enemies and stones on the way.
    if (auto* hero = player->getComponent<CharacterControl>()) hero->HP_MAX = 1000, hero->HP_NOW(1000);
    BossBase* boss = nullptr;
    // The hero keeps to the shaft's middle, over the switch of the boss room's crumbling ceiling;
    // held up for two seconds (an enemy underfoot), it steps aside for one.
    steer::KeySteer keys;
    float lowest = 1e9f;
    int lastProgress = 0;
    for (int i = 0; i < 60 * 90 && !boss; ++i) {
        if (i % 10 == 0) in.push(bc::InputEvent::keyDown("b"));
        if (i % 10 == 1) in.push(bc::InputEvent::keyUp("b"));
        const bc::Vec3 p = player->transform().position();
        if (p.y < lowest - 0.5f) lowest = p.y, lastProgress = i;
        const float goal = i - lastProgress > 120 && (i - lastProgress) % 180 > 120 ? 7.5f : 11.5f;
        keys.towards(in, p.x, goal);
        world.step();
        auto found = world.findAll<BossBase>();
        if (!found.empty()) boss = found.front();
    }
    ASSERT_TRUE(boss) << "the hero stopped at y " << player->transform().position().y << " hp "
                      << player->getComponent<CharacterControl>()->HP_NOW();
    EXPECT_EQ(boss->lvlmanager.get(), r);
    EXPECT_LT(player->transform().position().y, 14);
    // The grid-node boss's lattice, laid out in world coordinates, must fit its cave's room.
    if (auto* grid = dynamic_cast<Boss03*>(boss)) {
        for (int i = 0; i < 300 && (grid->creatingNode || grid->y_index == 0); ++i) world.step();
        const int nodes = grid->drawMesh->GetMeshArryLength();
        EXPECT_GT(nodes, 0);
        EXPECT_LE(nodes, DrawMesh::MAX_QUAD_AMOUNT);
        EXPECT_EQ(nodes, grid->x_index * grid->y_index);
        const bc::Vec3 at = grid->transform().position();
        for (int k = 0; k < nodes; ++k) {
            const meshObjData* d = grid->drawMesh->GetMeshData(k);
            EXPECT_GT(d->m_position.x + at.x, 4);  // the room's walls
            EXPECT_LT(d->m_position.x + at.x, 18);
            EXPECT_GT(d->m_position.y + at.y, 2);
        }
    }
}

// Range leaves out its end, so this runs caves 1 to 7.
INSTANTIATE_TEST_SUITE_P(Caves, CaveBossRoom, ::testing::Range(1, 8));

}  // namespace
