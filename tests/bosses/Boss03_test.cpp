#include "bosses/Boss03.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/BossFixture.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bosses/DrawMesh.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace bosstest;

namespace {

struct GridBoss : BossFixture {
    // The material is handed the address of this sprite, so it has to stay alive while a test
    // steps the world.
    bc::Sprite sheet;

    Boss03* boss(bc::Vec2 orgi, bc::Vec2 area, float space, float bombF = 0.f) {
        sheet.width = 48;
        sheet.height = 16;
        auto material = std::make_shared<bc::Material>();
        material->setTexture("_MainTex", &sheet);
        // bossObject returns an inactive object. Components and settings go on before
        // setActive(true), so activation finds a complete boss.
        bc::GameObject* o = bossObject("GridBoss", {0, 5});
        o->addComponent<bc::SpriteRenderer>();
        o->addComponent<bc::MeshFilter>();
        o->addComponent<bc::MeshRenderer>()->setSharedMaterial(material);
        auto* dm = o->addComponent<DrawMesh>();
        // Three cells of 16 by 16 pixels side by side fill the 48 by 16 sheet; a quad's m_uvindex
        // picks one of them.
        dm->particleUVPixelsArray = {{{0, 0}, {16, 16}}, {{16, 0}, {32, 16}}, {{32, 0}, {48, 16}}};
        auto* anim = o->addComponent<bc::Animator>();
        anim->controller = "boss03";
        auto* b = o->addComponent<Boss03>();
        b->anim = anim;
        b->bossRoomLayer = bc::LayerMask::of(kGround);
        b->bomb = bc::TemplateLibrary::get().find("Boss03Bomb");
        b->bombAttackF = bombF;
        b->attackOrgiPos = orgi;
        b->attackArea = area;
        b->nodeSpace = space;
        o->setActive(true);
        // The room is linked after activation, so placement code that falls back to the room has
        // to run later than activation.
        b->lvlmanager = room();
        return b;
    }
    // Frames until the lattice is laid out and its opening flash has ended (bounded).
    void untilAttacking(Boss03* b) {
        // Running out of the 600 frames ends the wait without a failure, so canAttck has to be
        // asserted separately.
        for (int i = 0; i < 600 && !b->canAttck; ++i) frames(1);
    }
    // Finds the lit nodes by their picture: a node counts when its quad shows the attack cell. The
    // result is in ascending node order, so it can be compared with a plain list.
    static std::vector<int> lit(Boss03* b) {
        std::vector<int> out;
        for (int n = 0; n < b->drawMesh->GetMeshArryLength(); ++n)
            if (b->drawMesh->GetMeshData(n)->m_uvindex == b->attack_UV_Index) out.push_back(n);
        return out;
    }
    std::string state(Boss03* b) { return std::string(b->anim->currentStateName()); }
};

struct Layout {
    bc::Vec2 orgi, area;
    float space;
    int nodes, perRow, rows;
};

TEST_F(GridBoss, TheLatticeIsLaidOutNodeByNodeWithAtMostAHundred) {
    // Points on the area's border are not nodes. With centre (0, 3), area 6 by 4 and space 1, x
    // runs over -2..2 and y over 2..4, which makes 5 x 3 = 15. In the capped case four full rows
    // give 92 nodes and the fifth stops after 8, yet it still counts as a row.
    const Layout cases[] = {
        {{0, 0}, {2, 1}, 0.5f, 3, 3, 1},
        {{0, 3}, {6, 4}, 1, 15, 5, 3},
        {{0.25f, 4}, {5, 2}, 1.5f, 3, 3, 1},
        {{0, 3}, {12, 12}, 0.5f, 100, 23, 5},  // 23 x 23 wanted: the mesh's cap stops it
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.nodes);
        Boss03* b = boss(c.orgi, c.area, c.space);
        // y_index is still 0 before the layout has begun, so waiting on creatingNode alone could
        // end too early.
        for (int i = 0; i < 400 && (b->creatingNode || b->y_index == 0); ++i) frames(1);
        EXPECT_FALSE(b->creatingNode);
        EXPECT_EQ(b->drawMesh->GetMeshArryLength(), c.nodes);
        EXPECT_EQ(b->x_index, c.perRow);
        EXPECT_EQ(b->y_index, c.rows);
        world.destroy(&b->gameObject());
        frames(1);
    }
}

TEST_F(GridBoss, TheFirstNodeIsTheLatticePointJustInsideTheLowerLeftCorner) {
    Boss03* b = boss({0, 0}, {2, 1}, 0.5f);
    frames(10);
    const bc::Vec3 at = b->transform().position();
    const meshObjData* d = b->drawMesh->GetMeshData(0);
    ASSERT_NE(d, nullptr);
    // Node positions are relative to the boss, so its own position is added back. The left edge is
    // 0 - 2 / 2 = -1, and one space of 0.5 further in gives -0.5; likewise the bottom edge -0.5
    // gives 0.
    EXPECT_NEAR(d->m_position.x + at.x, -0.5f, 1e-5);
    EXPECT_NEAR(d->m_position.y + at.y, 0, 1e-5);
}

TEST_F(GridBoss, ItStandsOnTheFloorBetweenTheWalls) {
    for (int i = 0; i < 5; ++i) {
        Boss03* b = boss({0, 3}, {6, 4}, 1);
        frames(1);
        const bc::Vec3 p = b->transform().position();
        EXPECT_FLOAT_EQ(p.y, 0);
        // The walls' inner faces are at x -7 and 7. The margin of 1 equals half the width of the
        // boss's 2 by 2 collider.
        EXPECT_GE(p.x, -7 + 1);
        EXPECT_LE(p.x, 7 - 1);
        world.destroy(&b->gameObject());
        frames(1);
    }
}

TEST_F(GridBoss, APlacementWithNoWallsFallsBackToTheRoom) {
    // Clears the whole range that SetUp filled, so there is neither floor nor wall left to find.
    fill(-10, -3, 9, 12, false);
    Boss03* b = boss({0, 3}, {6, 4}, 1);
    frames(1);
    const bc::Vec3 p = b->transform().position();
    EXPECT_FLOAT_EQ(p.y, 1);  // the room's Y_MIN
    // The linked room is 12 wide around x 0, so its sides are at -6 and 6, and the same margin of
    // 1 applies.
    EXPECT_GE(p.x, -6 + 1);
    EXPECT_LE(p.x, 6 - 1);
}

TEST_F(GridBoss, ANodeSpaceOfZeroOrLessIsRefused) {
    for (float space : {0.f, -0.5f}) {
        Boss03* b = boss({0, 3}, {6, 4}, space);
        frames(30);
        // A refused spacing must leave the boss in a settled state: no layout in progress, no
        // quads, and no attack pending or running.
        EXPECT_FALSE(b->creatingNode);
        EXPECT_EQ(b->drawMesh->GetMeshArryLength(), 0);
        EXPECT_FALSE(b->initAttcking);
        EXPECT_FALSE(b->canAttck);
        world.destroy(&b->gameObject());
        frames(1);
    }
    EXPECT_NE(bc::recentLogLines().back().find("nodeSpace"), std::string::npos);
}

TEST_F(GridBoss, NoNodesMeansNoAttackAndNoHang) {
    // A zero area has no inner points, so the layout finishes with zero rows and the attack must
    // not start on an empty lattice.
    Boss03* b = boss({0, 3}, {0, 0}, 1);
    frames(60);
    EXPECT_EQ(b->drawMesh->GetMeshArryLength(), 0);
    EXPECT_EQ(b->y_index, 0);
    EXPECT_FALSE(b->initAttcking);
    EXPECT_FALSE(b->canAttck);
    b->control->HP_NOW(b->control->HP_NOW() - 1);  // a hit still only plays its look
    frames(2);
    EXPECT_EQ(state(b), "BEATTACK");
}

TEST_F(GridBoss, TheNodesAroundThePlayerLightUp) {
    // Five nodes a row at x -2..2, rows at y 2, 3, 4.
    Boss03* b = boss({0, 3}, {6, 4}, 1);
    untilAttacking(b);
    ASSERT_TRUE(b->canAttck);
    // The player's box is 0.7 wide and 0.92 high from the feet up, so it spans x -0.35..0.35 and y
    // 2.6..3.52 and holds the node at (0, 3).
    putPlayer({0, 2.6f});  // over node 7 only (row 1, column 2)
    frames(2);
    // A node's index is row * 5 + column, so the neighbours of node 7 are 7 - 5, 7 - 1, 7 + 1 and
    // 7 + 5.
    EXPECT_EQ(lit(b), (std::vector<int>{2, 6, 7, 8, 12}));
    putPlayer({2, 1.6f});  // node 4, the last of the first row
    frames(2);
    EXPECT_EQ(lit(b), (std::vector<int>{3, 4, 9}));  // not node 5, the next row's first
    putPlayer({-2, 3.6f});                           // node 10 on the top row: nothing above it
    frames(2);
    // The node above 10 would be 15, but the 15 nodes end at index 14.
    EXPECT_EQ(lit(b), (std::vector<int>{5, 10, 11}));
    putPlayer({-5, 0});
    frames(2);
    EXPECT_TRUE(lit(b).empty());
}

TEST_F(GridBoss, FiveExplosionsEndAnAttackAndHitsStartTheNext) {
    Boss03* b = boss({0, 3}, {6, 4}, 1, 1.f);
    untilAttacking(b);
    ASSERT_TRUE(b->canAttck);
    frames(8);
    EXPECT_EQ(state(b), "ATTACK");
    putPlayer({0, 2.6f});
    int blasts = 0;
    // Holds the bombs seen in the previous frame. A bomb that lives for several frames is counted
    // once, on the frame it first appears.
    std::set<Boom_Normal*> before;
    // Stops when the attack ends by itself; the limit of 480 frames, eight seconds, keeps a boss
    // that never stops from hanging the test.
    for (int i = 0; i < 60 * 8 && b->canAttck; ++i) {
        frames(1);
        std::set<Boom_Normal*> now;
        for (Boom_Normal* m : world.findAll<Boom_Normal>()) {
            EXPECT_FLOAT_EQ(m->Time, 0.4f);
            EXPECT_FALSE(m->SP->activeSelf());
            EXPECT_EQ(m->fireCharacter.get(), b->control.get());
            now.insert(m);
            blasts += !before.count(m);
        }
        before = now;
    }
    EXPECT_FALSE(b->canAttck);
    EXPECT_EQ(blasts, 5);
    // With the player off the lattice no node stays lit, so the idle look can be checked by
    // itself.
    putPlayer({-5, 0});
    frames(12);
    EXPECT_EQ(state(b), "IDLE");
    EXPECT_TRUE(lit(b).empty());

    CharacterControl* c = b->control.get();
    // Health goes from 10 to 9 here and to 8 with the second hit, both above 10 / 1.5, so this is
    // the range where two hits are needed for an attack.
    c->HP_NOW(c->HP_NOW() - 1);  // at full health the first hit only counts
    frames(2);
    EXPECT_EQ(state(b), "BEATTACK");
    EXPECT_FALSE(b->initAttcking);
    frames(20);
    EXPECT_EQ(state(b), "IDLE");
    c->HP_NOW(c->HP_NOW() - 1);  // the second starts the flash
    frames(2);
    // Either flag will do: the opening flash may still be running, or it may already have given
    // way to the attack.
    EXPECT_TRUE(b->initAttcking || b->canAttck);
    EXPECT_EQ(state(b), "BEATTACK");
    untilAttacking(b);
    frames(20);
    EXPECT_EQ(state(b), "ATTACK");
}

// A hero who stays on a node is struck once a second, not on every frame it stands there.
TEST_F(GridBoss, AStrikeComesAtMostOnceASecond) {
    Boss03* b = boss({0, 3}, {6, 4}, 1, 1.f);
    untilAttacking(b);
    ASSERT_TRUE(b->canAttck);
    putPlayer({0, 2.6f});
    std::vector<int> at;  // frames on which a new explosion appeared
    for (int i = 0; i < 60 * 6 && b->canAttck; ++i) {
        frames(1);
        // Seen ones are renamed: a new explosion may reuse a gone one's address.
        for (Boom_Normal* m : world.findAll<Boom_Normal>())
            if (m->gameObject().name() != "Seen") at.push_back(i), m->gameObject().setName("Seen");
    }
    ASSERT_EQ(at.size(), 5u);
    for (size_t k = 1; k < at.size(); ++k) EXPECT_NEAR(at[k] - at[k - 1], 60, 2) << "strike " << k;
}

// The game's lattice: each node is drawn as a small square on the point that strikes, so a hero
// can see where to stand. Across a row, the places where the hero's box touches a drawn node but
// is not struck are a narrow rim around each node, not most of the floor.
TEST_F(GridBoss, TheGamesNodesAreDrawnAboutAsLargeAsWhatStrikes) {
    const bc::GameObject* t = bc::TemplateLibrary::get().find("Boss03");
    ASSERT_TRUE(t);
    const float half = t->getComponent<Boss03>()->nodeHalfSize;
    Boss03* b = boss({0, 3}, {6, 4}, 1);
    b->nodeHalfSize = half;
    untilAttacking(b);
    ASSERT_TRUE(b->canAttck);
    int samples = 0, touchedNotStruck = 0, clear = 0;
    for (float x = -2.f; x <= 2.f; x += 0.02f) {
        putPlayer({x, 1.6f});  // the box spans the bottom row's height
        b->attackTime_now = -1;  // a strike is due
        frames(1);
        const bool struck = b->attackTime_now > 0;
        bool touched = false;
        const bc::Vec3 o = b->transform().position();
        for (int n = 0; n < b->drawMesh->GetMeshArryLength(); ++n) {
            const meshObjData* d = b->drawMesh->GetMeshData(n);
            const float cx = d->m_position.x + o.x, cy = d->m_position.y + o.y;
            const bool overlapX = std::fabs(cx - x) < 0.35f + d->m_scale.x;
            const bool overlapY = cy + d->m_scale.y > 1.6f && cy - d->m_scale.y < 1.6f + 0.92f;
            touched = touched || (overlapX && overlapY);
        }
        EXPECT_TRUE(touched || !struck) << "struck off every drawn node at x " << x;
        touchedNotStruck += touched && !struck;
        clear += !touched;
        ++samples;
    }
    EXPECT_LT(touchedNotStruck, samples / 4);
    EXPECT_GT(clear, samples / 20) << "the floor between nodes shows where a hero is safe";
}

TEST_F(GridBoss, BelowTwoThirdsEveryHitWhileIdleStartsAnAttack) {
    Boss03* b = boss({0, 3}, {6, 4}, 1, 1.f);
    untilAttacking(b);
    b->canAttck = false;  // idle, as after five explosions
    CharacterControl* c = b->control.get();
    // Setting the field directly lowers the health without going through the setter, so the write
    // of 5 below is the single hit under test.
    c->_hp_now = 6;  // 10 / 1.5 > 6
    c->HP_NOW(5);
    frames(1);
    EXPECT_TRUE(b->initAttcking);
}

TEST_F(GridBoss, ItsDeathEndsTheRunAsAVictory) {
    Boss03* b = boss({0, 3}, {6, 4}, 1);
    frames(3);
    // The helper first asserts that gm->Boss is this boss's character, then takes its health to 0
    // and expects the run to be won.
    killAndExpectVictory(b->control.get());
}

}  // namespace
