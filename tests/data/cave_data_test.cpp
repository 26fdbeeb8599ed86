// The authoring rules the cave code relies on and does not check at run time, over every scene and
// template we ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bombs/AttackStone.hpp"
#include "bombs/CollectionItem.hpp"
#include "bombs/DestorySelf.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "bombs/Money.hpp"
#include "bombs/TakeMoney_Particles.hpp"
#include "characters/enemies/Electric_Enemy.hpp"
#include "cave/RandomMapBronManager.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "support/WorldTest.hpp"

namespace fs = std::filesystem;

namespace {

// With the error_code overload a folder that cannot be opened gives an empty list instead of an
// exception. The order of a directory walk is unspecified, so the names are sorted to keep runs
// alike.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(bc::assetPath(folder), ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A list can be drawn from when some weight is above 0, or when it holds exactly one entry, whose
// weight then does not matter. Weights {0} pass, {0, 0} fail, and an empty list fails.
bool anyWeight(const std::vector<TileBron>& list) {
    for (const TileBron& t : list)
        if (t.bronF > 0.f) return true;
    return list.size() == 1;
}

// Uses EXPECT throughout, so one run reports every rule a scene breaks. In the room sizes x is the
// height and y the width: x is measured against the map's rows, y against its columns.
void checkGenerator(RandomMapBronManager& g) {
    bool hasDestory = false, hasUndestory = false;
    for (const TileMaps& m : g.tileMaps) {
        EXPECT_TRUE(m.tilemap) << "a tileMaps entry without its grid";
        hasDestory |= m.TileMapKind == TileMaps::Destory;
        hasUndestory |= m.TileMapKind == TileMaps::Undestory;
    }
    // One grid of each kind is required; further entries are allowed.
    EXPECT_TRUE(hasDestory && hasUndestory);
    const std::pair<const char*, std::vector<TileBron>*> lists[] = {
        {"earthTiles", &g.earthTiles}, {"rockTiles", &g.rockTiles}, {"roomTiles", &g.roomTiles},
        {"moneyTiles", &g.moneyTiles}, {"boxTiles", &g.boxTiles},   {"attackStoneTiles", &g.attackStoneTiles},
        {"Bg_Border", &g.Bg_Border}};
    for (auto& [name, list] : lists) {
        EXPECT_FALSE(list->empty()) << name;
        EXPECT_TRUE(anyWeight(*list)) << name << ": every weight is 0";
    }
    const bc::Cell wh = g.mapeSize_WH, o = g.mapOrginPos;
    EXPECT_GT(wh.x, 0);
    EXPECT_GT(wh.y, 0);
    // The sums below take max - 1 as the largest side, so max is exclusive and equal bounds would
    // leave no size to draw.
    EXPECT_LT(g.roomHW_min.x, g.roomHW_max.x);
    EXPECT_LT(g.roomHW_min.y, g.roomHW_max.y);
    // A room has an inside to clear only when both sides are at least 3.
    EXPECT_GE(g.roomHW_min.x, 3);
    EXPECT_GE(g.roomHW_min.y, 3);
    // The map, its border columns and the row below it at non-negative cells.
    EXPECT_GE(o.x - 2, 0);
    // Rows run downwards from o.y. With o.y = 40 and 40 rows the map fills rows 40 to 1, and the
    // row below it is row 0, the lowest that passes.
    EXPECT_GE(o.y - wh.y, 0);
    // The lowest the room chain can reach stays at non-negative rows.
    const int roomRows = int(g.roomF * float(wh.y));
    // The guard avoids a division by zero when no room height is set; a count of 0 skips the room
    // checks.
    const int count = g.roomHW_max.x ? roomRows / g.roomHW_max.x : 0;
    if (count >= 1) {
        const int gap = (wh.y - roomRows) / count;
        // Takes the tallest room every time. With 100 rows, roomF 0.5 and max height 10: roomRows
        // is 50, count 5, gap 10, so the chain drops 5 * (9 + 10 + 5) = 120 rows and ends at o.y -
        // 119. The map would then have to start at row 119 or higher.
        const int lowest = o.y - count * (g.roomHW_max.x - 1 + gap + 5) + 1;
        EXPECT_GE(lowest, 0) << "rooms could hang below row 0";
        // Rooms narrower than the map fit inside it.
        EXPECT_LE(g.roomHW_max.y - 1, wh.x);
    }
}

void checkBreaker(DestoryTilemap& d) {
    EXPECT_TRUE(d.ShadowTilmap);
    EXPECT_NE(d.ShadowTil, nullptr);
    EXPECT_TRUE(d.TileDestoryParticle);
    EXPECT_TRUE(d.money_green);
    EXPECT_TRUE(d.money_red);
    EXPECT_FALSE(d.moneyTiles.empty());
    for (const MoneyTile& m : d.moneyTiles) {
        EXPECT_NE(m.Tile, nullptr);
        EXPECT_TRUE(m.kind == MoneyTile::GREEN || m.kind == MoneyTile::RED);
    }
    EXPECT_FALSE(d.boxsTiles.empty());
    // The wall tiles are optional, but once the wall grid is set its sprite list must not be
    // empty.
    if (d.choseWallTiles_Wall) {
        EXPECT_FALSE(d.choseWallTiles_Wall_SP.empty());
    }
}

// Effects copied per blast must leave the scene by themselves.
void checkLeavesByItself(const bc::Ref<bc::GameObject>& effect) {
    // A missing effect is already reported by checkBreaker or checkStones, so it is not reported
    // twice.
    if (!effect) return;
    auto* self = effect->getComponent<DestorySelf>();
    // ASSERT leaves only this helper, which protects the read of Time below; the calling test goes
    // on with its next object.
    ASSERT_NE(self, nullptr) << effect->name() << " never leaves the scene";
    EXPECT_GT(self->Time, 0.f);
}

void checkStones(AttackStone& s, const bc::ProjectSettings& p) {
    EXPECT_FALSE(s.lightingTextures.empty());
    EXPECT_TRUE(s.TileDestoryParticle);
    // Only characters: anything else on the layer would be struck for nothing.
    for (int layer = 0; layer < 32; ++layer) {
        // The mask is tested bit by bit over all 32 layers, so a failure names the exact layer
        // that does not belong.
        if (!s.CanBeAttackLayer.contains(layer)) continue;
        const std::string name = p.layerName(layer);
        EXPECT_TRUE(name == "Player" || name == "Enemy") << "CanBeAttackLayer holds " << name;
    }
}

// Every scene in turn, each in a world of its own; the log stays off the terminal meanwhile.
struct CaveDataTest : ::testing::Test {
    testworld::QuietLog quiet;
};

TEST_F(CaveDataTest, CaveScenesMeetTheAuthoringRules) {
    int caves = 0;
    for (const std::string& name : namesIn("scenes")) {
        SCOPED_TRACE(name);
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow(name));
        for (RandomMapBronManager* g : world.findAll<RandomMapBronManager>()) {
            checkGenerator(*g);
            ++caves;
        }
        for (DestoryTilemap* d : world.findAll<DestoryTilemap>()) {
            checkBreaker(*d);
            checkLeavesByItself(d->TileDestoryParticle);
        }
        for (AttackStone* s : world.findAll<AttackStone>()) {
            checkStones(*s, bc::ProjectSettings::get());
            checkLeavesByItself(s->TileDestoryParticle);
            if (bc::Tilemap* m = s->gameObject().getComponent<bc::Tilemap>()) {
                EXPECT_GE(m->boundsOrigin().x, 0);
                EXPECT_GE(m->boundsOrigin().y, 0);
            }
        }
        for (TakeMoney_Particles* p : world.findAll<TakeMoney_Particles>()) EXPECT_TRUE(p->particlePre);
        // Level grids at the world origin with 1 x 1 cells (grids under the camera are backdrops).
        for (bc::Tilemap* m : world.findAll<bc::Tilemap>()) {
            if (m->transform().parent()) continue;
            const bc::Vec3 pos = m->transform().position(), sc = m->transform().localScale();
            EXPECT_EQ(pos.x, 0.f) << m->gameObject().name();
            EXPECT_EQ(pos.y, 0.f) << m->gameObject().name();
            EXPECT_EQ(sc.x, 1.f) << m->gameObject().name();
            EXPECT_EQ(sc.y, 1.f) << m->gameObject().name();
        }
        // A boss room: a floor under its centre and walls to its left and right.
        if (bc::GameObject* boss = world.find("BossRoom")) {
            bc::Tilemap* fixed = world.find("Undestory")->getComponent<bc::Tilemap>();
            const bc::Vec3 c = boss->transform().position(), size = boss->transform().localScale();
            const int cx = int(c.x), cy = int(c.y);
            int floor = cy;
            while (floor >= 0 && !fixed->hasTile({cx, floor})) --floor;
            EXPECT_GE(floor, 0) << "no floor under the boss room";
            int left = cx, right = cx;
            while (left > -50 && !fixed->hasTile({left, cy})) --left;
            while (right < 50 && !fixed->hasTile({right, cy})) ++right;
            EXPECT_GT(left, -50) << "no wall left of the boss room";
            EXPECT_LT(right, 50) << "no wall right of the boss room";
            EXPECT_GE(right - left - 1, int(size.x));
            // The camera steps a view (270 px = 16.875 cells) less its margin down from where it
            // starts, so the view that reaches the bottom must show the boss room whole, from row 0 up.
            const float viewH = 270.f / 16.f;
            const float step = viewH - world.findFirst<CameraFollow>()->stepMargin;
            const float camY = world.find("CameraRig")->transform().position().y;
            const float bottom = std::fmod(camY - viewH / 2, step);
            EXPECT_LT(std::min(bottom, step - bottom), 0.01f) << "the lowest view starts at y " << bottom;
            EXPECT_LE(c.y + size.y / 2, viewH) << "the boss room is taller than the lowest view";
        }
    }
    EXPECT_GE(caves, 7);
}

TEST_F(CaveDataTest, PickupAndEffectTemplatesCarryWhatTheirCodeFinds) {
    for (const std::string& name : namesIn("templates")) {
        SCOPED_TRACE(name);
        bc::GameObject* t = bc::TemplateLibrary::get().find(name);
        ASSERT_NE(t, nullptr);
        if (t->getComponent<Money>() || t->getComponent<CollectionItem>()) {
            EXPECT_NE(t->getComponent<bc::Rigidbody2D>(), nullptr);
            EXPECT_NE(t->getComponent<bc::CircleCollider2D>(), nullptr);
        }
        if (auto* item = t->getComponent<CollectionItem>()) {
            (void)item;
            // Must end the test when there are no children, since front() on an empty list is
            // undefined.
            ASSERT_FALSE(t->transform().children().empty())
                << "an item shows its picture from its first child";
            EXPECT_NE(t->transform().children().front()->getComponent<bc::SpriteRenderer>(), nullptr);
        }
    }
}

}  // namespace

namespace {

// What hurts must look apart from what does not: the stones' strips are wide (0.4) and keep
// their danger-coloured texture untinted by anything cool, in every cave alike; the lightning
// creatures' crackles are thin and cool.
TEST_F(CaveDataTest, TheStonesStripsLookApartFromTheLightningCreaturesCrackles) {
    std::vector<bc::Color> tints;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow("Cave_" + std::to_string(n)));
        AttackStone* s = world.findFirst<AttackStone>();
        ASSERT_TRUE(s);
        EXPECT_GE(s->LinColor.r, s->LinColor.b) << "a cool tint reads as a harmless crackle";
        tints.push_back(s->LinColor);
    }
    for (const bc::Color& c : tints) EXPECT_EQ(c, tints.front());
    for (const char* name : {"Enemy_Lightning", "Enemy_Flyer"}) {
        SCOPED_TRACE(name);
        const bc::GameObject* t = bc::TemplateLibrary::get().find(name);
        ASSERT_TRUE(t);
        const auto* e = t->getComponent<Electric_Enemy>();
        ASSERT_TRUE(e);
        EXPECT_LE(std::max(e->rayWidth_Start, e->rayWidth_End), 0.1f);  // the stones' are 0.4
        EXPECT_GE(e->normal_Color.b, e->normal_Color.r);
    }
}

}  // namespace
