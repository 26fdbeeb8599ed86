/*
 * Checks how a room turns a player's stay in its rectangle into enemies: a delay runs, the room
 * clears spwan and puts up flashes, and an enemy comes as each flash ends. The tests build rooms
 * with room(), step the world, and count the outcome with walkers() and flashes(). A frame is a
 * sixtieth of a second, so 60 frames amply cover a 0.1 s delay and a 0.3 s flash.
 */
#include "characters/spawning/LVLManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/enemies/EnemyFixture.hpp"
#include "characters/spawning/LVLManagerLink.hpp"
#include "menus/main_menu/HardSendManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace enemytest;

// A stand-in boss that wants to know its room.
class RoomBoss : public bc::Component, public LVLManagerLink {};
BC_COMPONENT(RoomBoss) {}

namespace {

struct Rooms : EnemyFixture {
    const std::vector<std::string> flash{"room_flash_0", "room_flash_1", "room_flash_2", "room_flash_3",
                                         "room_flash_4"};

    void TearDown() override {
        // The instance is static, so it is cleared for the next test to start without a difficulty
        // carrier, as the test of a room's own count needs.
        HardSendManager::instance.reset();
        EnemyFixture::TearDown();
    }

    // An armed enemy room 10 x 4 centred at (0, 2), over the open floor.
    LVLManager* room(int count, float delay = 0.5f, float playTime = 1.f, bc::Vec2 at = {0, 2}) {
        bc::GameObject* o = world.createObject("Room");
        // Kept inactive until the fields are filled in, so the room wakes with them set. A
        // carrier's count has already replaced enemyNum when room() returns, so carry() has to be
        // called first.
        o->setActive(false);
        o->transform().setPosition({at.x, at.y, 0});
        auto* r = o->addComponent<LVLManager>();
        r->spwan = true;
        r->spwanDalyTime = delay;
        r->enemyNum = count;
        r->EnemyPre = {bc::TemplateLibrary::get().find("Enemy_Walker")};
        r->sps = flash;
        r->playTime = playTime;
        r->size = {10, 4};
        o->setActive(true);
        return r;
    }
    // The difficulty the menu carries in: the stored counter's row of the table.
    void carry(int index) {
        bc::GameObject* o = world.createObject("HardSendManager");
        auto* h = o->addComponent<HardSendManager>();
        h->enemySpwanF = HardSendManager::enemiesFor(index);
    }
    int walkers() {
        int n = 0;
        for (CharacterControl* c : world.findAll<CharacterControl>()) n += c->kind == CharacterControl::ENEMY;
        return n;
    }
    // An object marked for destruction can still be in the world's list, so a flash that has just
    // ended is left out.
    int flashes() {
        int n = 0;
        for (const auto& o : world.objects()) n += o->name() == "SpawnFlash" && !o->destroyPending();
        return n;
    }
};

TEST_F(Rooms, FireOnlyOnceThePlayerHasStayedInsideForTheDelay) {
    putPlayer({20, 0});
    LVLManager* r = room(2, 0.5f);
    frames(120);
    EXPECT_TRUE(r->spwan);  // nobody inside: the delay does not run
    putPlayer({1, 0.5f});
    frames(18);  // 0.3 s inside
    EXPECT_TRUE(r->spwan);
    putPlayer({20, 0});
    frames(120);  // outside, the delay waits
    EXPECT_TRUE(r->spwan);
    // Time outside pauses the delay without resetting it: 18 + 9 frames make 0.45 s, short of 0.5,
    // and six more make 0.55. After a reset, the last 15 frames would give only 0.25 s.
    putPlayer({1, 0.5f});
    frames(9);
    EXPECT_TRUE(r->spwan);
    frames(6);  // 0.5 s inside in all, and one step more
    EXPECT_FALSE(r->spwan);
    EXPECT_EQ(flashes(), 2);
    EXPECT_EQ(walkers(), 0);
}

TEST_F(Rooms, AFlashShowsEachFrameInTurnAndTheEnemyComesAsItEnds) {
    putPlayer({1, 0.5f});
    // A negative delay has already run out, so the room fires within two frames. Five sprites over
    // a playTime of 1 s change every 0.2 s.
    LVLManager* r = room(1, -1, 1.f);
    frames(2);
    ASSERT_FALSE(r->spwan);
    const float fired = seconds();
    std::vector<std::pair<std::string, float>> shown;
    float created = -1;
    for (int i = 0; i < 120 && created < 0; ++i) {
        frames(1);
        for (const auto& o : world.objects())
            if (o->name() == "SpawnFlash" && !o->destroyPending()) {
                const std::string s = o->getComponent<bc::SpriteRenderer>()->sprite;
                // Only changes of sprite are recorded. The flash shows none until its first 0.2 s
                // are up, so the four entries fall at about 0.2, 0.4, 0.6 and 0.8 s.
                if (!s.empty() && (shown.empty() || shown.back().first != s))
                    shown.push_back({s, seconds() - fired});
                auto* shadow = o->transform().children()[0]->getComponent<bc::SpriteRenderer>();
                EXPECT_EQ(shadow->sprite, s);
                EXPECT_EQ(shadow->sortingOrder, 14);
                EXPECT_EQ(shadow->color, bc::Color(0, 0, 0, 1));
                // A drop shadow: down and to the right of the flash.
                const bc::Vec3 off = shadow->transform().localPosition();
                EXPECT_FLOAT_EQ(off.x, 0.2f);
                EXPECT_FLOAT_EQ(off.y, -0.2f);
            }
        if (walkers() > 0) created = seconds() - fired;
    }
    ASSERT_EQ(shown.size(), 4u);  // the last frame ends the flash as it is set
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].first, flash[k]);
        EXPECT_NEAR(shown[k].second, 0.2f * float(k + 1), 0.04f);
    }
    EXPECT_NEAR(created, 1.f, 0.05f);
    EXPECT_EQ(flashes(), 0);
}

TEST_F(Rooms, MakeAsManyEnemiesAsTheDifficultySays) {
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        carry(index);
        putPlayer({1, 0.5f});
        LVLManager* r = room(7, 0.1f, 0.3f);
        EXPECT_EQ(r->enemyNum, index + 1);
        frames(60);
        EXPECT_EQ(walkers(), index + 1);
        EXPECT_EQ(r->_enemyNum, index + 1);
        frames(60);
        EXPECT_EQ(walkers(), index + 1) << "a room fires once";
        // The next round counts afresh, so enemies, room and carrier all have to go; the frame
        // after lets their destruction take effect.
        for (CharacterControl* c : world.findAll<CharacterControl>())
            if (c->kind == CharacterControl::ENEMY) world.destroy(&c->gameObject());
        world.destroy(&r->gameObject());
        world.destroy(&HardSendManager::instance->gameObject());
        frames(1);
    }
}

TEST_F(Rooms, WithoutADifficultyCarrierTheRoomKeepsItsOwnCount) {
    putPlayer({1, 0.5f});
    LVLManager* r = room(3, 0.1f, 0.3f);
    EXPECT_EQ(r->enemyNum, 3);
    frames(60);
    EXPECT_EQ(walkers(), 3);
}

TEST_F(Rooms, SpawnPointsInsideRockAreDrawnAgainAndAnAllRockRoomGivesUp) {
    // Half the rectangle is rock: every enemy still lands in the open half.
    fill(-5, 0, 0, 4);
    putPlayer({3, 0.5f});
    room(4, 0.1f, 0.3f);
    frames(60);
    ASSERT_EQ(walkers(), 4);
    for (CharacterControl* c : world.findAll<CharacterControl>())
        if (c->kind == CharacterControl::ENEMY) {
            EXPECT_GT(c->transform().position().x, 0.f);
        }

    // All rock: the room fires, finds nothing within its draws and makes nothing.
    fill(-5, 10, 5, 14);
    putPlayer({1, 12});
    // The player is inside rock but within the rectangle, y from 10 to 14, which is enough for the
    // delay to run. Failed draws still use the room up: spwan is cleared while _enemyNum stays 0.
    LVLManager* solid = room(4, 0.1f, 0.3f, {0, 12});
    frames(60);
    EXPECT_FALSE(solid->spwan);
    EXPECT_EQ(solid->_enemyNum, 0);
    EXPECT_EQ(walkers(), 4);
}

TEST_F(Rooms, ARoomWithoutTemplatesOrFramesNeverFires) {
    putPlayer({1, 0.5f});
    LVLManager* a = room(2, 0.1f);
    // Each room lacks just one of its two lists, so either gap alone has to hold back the firing.
    a->EnemyPre.clear();
    LVLManager* b = room(2, 0.1f);
    b->sps.clear();
    frames(60);
    EXPECT_TRUE(a->spwan);
    EXPECT_TRUE(b->spwan);
    EXPECT_EQ(walkers(), 0);
}

TEST_F(Rooms, ABossRoomMakesOneBossAtAnyDifficultyAndLinksItToItself) {
    auto tmpl = std::make_unique<bc::GameObject>("TestBoss");
    tmpl->addComponent<RoomBoss>();
    bc::GameObject* boss = bc::TemplateLibrary::get().add("TestBoss", std::move(tmpl));
    // Row 2 gives an enemy room three enemies; the boss room must still make one.
    carry(2);
    putPlayer({1, 0.5f});
    LVLManager* r = room(1, 0.1f, 0.3f);
    r->kind = LVLManager::boss;
    r->BossPre = {boss};
    frames(60);
    const auto bosses = world.findAll<RoomBoss>();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->lvlmanager.get(), r);
}

}  // namespace
