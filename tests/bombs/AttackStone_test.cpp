/*
 * Follows stone tiles from placement to removal. Tiles on a map are chained into groups, each
 * group is drawn as one strip of points, and the segments between neighbouring points hurt
 * characters that touch them. Most tests place tiles first and then run frames, which lets the
 * component build its groups. Results are read back from the group lists, the line renderers and
 * the hit points of characters put on or near a segment. After a blast removes tiles, groups,
 * strip and striking segments must still agree.
 */
#include "bombs/AttackStone.hpp"

#include <gtest/gtest.h>

#include "characters/CharacterControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "support/WorldTest.hpp"

namespace {

constexpr int kCharacterLayer = 1;

struct AttackStoneTest : testworld::WorldTest {
    bc::TileAsset stone{"t_stone", "t_stone"};
    bc::Tilemap* map = nullptr;
    AttackStone* stones = nullptr;

    void SetUp() override {
        bc::Random::seed(3);
        bc::GameObject* o = world.createObject("AttackStone");
        map = o->addComponent<bc::Tilemap>();
        stones = o->addComponent<AttackStone>();
        stones->CanBeAttackLayer = bc::LayerMask::of(kCharacterLayer);
        stones->attackPower = 1;
        stones->AttackTime = 0.1f;
        stones->lightingTextures = {"particle_dot"};
    }

    void place(std::initializer_list<bc::Cell> cells) {
        for (bc::Cell c : cells) map->setTile(c, &stone);
    }
    CharacterControl* character(bc::Vec2 at, int hp = 10) {
        bc::GameObject* o = world.createObject("Walker");
        o->setLayer(kCharacterLayer);
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Kinematic);
        o->addComponent<bc::BoxCollider2D>()->setSize({0.5f, 0.5f});
        auto* cc = o->addComponent<CharacterControl>();
        cc->kind = CharacterControl::ENEMY;
        cc->RunEnable = false;
        cc->HP_MAX = hp;
        cc->_hp_now = hp;
        return cc;
    }
    std::vector<std::vector<bc::Cell>> groups() const {
        std::vector<std::vector<bc::Cell>> out;
        for (auto& g : stones->linesList) out.push_back(g.list);
        return out;
    }
    std::vector<bc::Vec3> strip(size_t group) const {
        std::vector<bc::Vec3> pts;
        const bc::LineRenderer* lr = stones->linesList[group].lr.get();
        for (int k = 0; k < lr->positionCount(); ++k) pts.push_back(lr->getPosition(k));
        return pts;
    }
};

using Cells = std::vector<bc::Cell>;

// Groups and their members are compared in order, not as sets. In the corner chain (3, 3) shares
// nothing with (0, 0) but has row 3 in common with (0, 3), so sharing with one member is enough to
// join.
TEST_F(AttackStoneTest, StonesJoinTheFirstGroupSharingARowOrColumn) {
    struct Case {
        const char* name;
        Cells stones;
        std::vector<Cells> groups;
    };
    const Case cases[] = {
        {"corner chain", {{0, 0}, {0, 3}, {3, 3}}, {{{0, 0}, {0, 3}, {3, 3}}}},
        {"apart", {{0, 0}, {3, 3}}, {{{0, 0}}, {{3, 3}}}},
        // Column by column, bottom to top: (2, 1) starts a group, (2, 4) joins by column, (5, 1)
        // by row, (5, 6) joins that group by column; (0, 8) stands alone.
        {"joining order",
         {{5, 6}, {2, 4}, {0, 8}, {2, 1}, {5, 1}},
         {{{0, 8}}, {{2, 1}, {2, 4}, {5, 1}, {5, 6}}}},
    };
    for (const Case& c : cases) {
        bc::GameObject* o = world.createObject("Stones");
        auto* m = o->addComponent<bc::Tilemap>();
        for (bc::Cell s : c.stones) m->setTile(s, &stone);
        auto* s = o->addComponent<AttackStone>();
        // No frame runs here, so the groups are built by a direct call, after the tiles are in
        // place.
        s->AttackLineInit();
        std::vector<Cells> got;
        for (auto& g : s->linesList) got.push_back(g.list);
        EXPECT_EQ(got, c.groups) << c.name;
    }
}

TEST_F(AttackStoneTest, TheStripRunsThroughTheCentresInJoiningOrder) {
    place({{0, 0}, {0, 3}, {3, 3}});
    frames(1);
    ASSERT_EQ(stones->linesList.size(), 1u);
    auto pts = strip(0);
    ASSERT_EQ(pts.size(), 3u);
    // Centres lie half a cell in from the corner: cell (0, 3) gives (0.5, 3.5).
    EXPECT_FLOAT_EQ(pts[0].x, 0.5f);
    EXPECT_FLOAT_EQ(pts[0].y, 0.5f);
    EXPECT_FLOAT_EQ(pts[1].y, 3.5f);
    EXPECT_FLOAT_EQ(pts[2].x, 3.5f);
    EXPECT_FLOAT_EQ(pts[2].y, 3.5f);
}

// The second segment runs from (0.5, 3.5) to (3.5, 3.5). The box beside it is 0.5 high around y =
// 5, so its lower edge at 4.75 stays 1.25 above the line.
TEST_F(AttackStoneTest, ASegmentStrikesACharacterOnItOnlyAndAgainAfterAttackTime) {
    place({{0, 0}, {0, 3}, {3, 3}});
    CharacterControl* onIt = character({2.f, 3.5f});   // middle of the second segment
    CharacterControl* beside = character({2.f, 5.f});  // above it, out of reach
    frames(2);                                         // the first physics step comes in the second frame
    EXPECT_EQ(onIt->HP_NOW(), 9);
    EXPECT_EQ(beside->HP_NOW(), 10);
    // Contact goes on: the shared countdown lets one strike through per AttackTime.
    frames(60);
    // Six to eleven more strikes are accepted after the first, so hit points may end anywhere from
    // 3 down to -2.
    EXPECT_GE(onIt->HP_NOW(), 10 - 1 - 11);
    EXPECT_LE(onIt->HP_NOW(), 10 - 1 - 6);
    EXPECT_EQ(beside->HP_NOW(), 10);
}

// Each stone is a group of its own and so has no segment. The character stands on the diagonal
// between the two centres, where a line joining the groups would touch it.
TEST_F(AttackStoneTest, LoneStonesNeverStrike) {
    place({{0, 0}, {3, 3}});
    CharacterControl* c = character({1.5f, 1.5f});
    frames(30);
    EXPECT_EQ(c->HP_NOW(), 10);
}

// The crate sits on the segment and on the attacked layer but has no CharacterControl, so the
// layer mask alone does not keep it out.
TEST_F(AttackStoneTest, SomethingOnTheLayerThatIsNoCharacterIsPassedOver) {
    place({{0, 0}, {4, 0}});
    bc::GameObject* crate = world.createObject("Crate");
    crate->setLayer(kCharacterLayer);
    crate->transform().setPosition({2.f, 0.5f, 0});
    crate->addComponent<bc::Rigidbody2D>()->setBodyType(bc::RigidbodyType2D::Static);
    crate->addComponent<bc::BoxCollider2D>()->setSize({0.5f, 0.5f});
    stones->lightingTextures.clear();  // no frames: the animation is skipped
    frames(10);
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(AttackStoneTest, ABlastRemovesStonesAndTheStripJoinsTheRest) {
    place({{1, 0}, {1, 1}, {1, 2}});
    frames(1);
    // A corner exactly r away breaks.
    stones->checkTileMapeDestory({2.f, 1.f}, 1.f);
    // Measured to the cell's lower left corner, (1, 1) is 1 away from (2, 1) and breaks, while (1,
    // 0) and (1, 2) are about 1.41 away and stay.
    EXPECT_FALSE(map->hasTile({1, 1}));
    EXPECT_TRUE(map->hasTile({1, 0}));
    EXPECT_TRUE(map->hasTile({1, 2}));
    EXPECT_EQ(groups(), (std::vector<Cells>{{{1, 0}, {1, 2}}}));
    auto pts = strip(0);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FLOAT_EQ(pts[1].y, 2.5f);
    // The new segment is live.
    CharacterControl* c = character({1.5f, 1.5f});
    frames(2);
    EXPECT_LT(c->HP_NOW(), 10);
}

// Cell (-1, 0) is 1 away from the blast, well inside the radius of 2, so its negative index and
// not the distance is what spares it.
TEST_F(AttackStoneTest, StonesAtNegativeCellsAreOutOfReach) {
    place({{-1, 0}, {0, 0}});
    frames(1);
    stones->checkTileMapeDestory({0.f, 0.f}, 2.f);
    EXPECT_TRUE(map->hasTile({-1, 0}));
    EXPECT_FALSE(map->hasTile({0, 0}));
}

}  // namespace
