/*
 * Tests tile maps from asset data up to physics. Tile names resolve to assets, text rows and a
 * legend paint cells, and the painted cells become collider shapes that rays and falling bodies
 * meet. Most tests build their own small world through one helper, so cells and bodies do not
 * carry over between them, while the tile library is reached through one global accessor. Expected
 * numbers follow from cells one unit wide and high, with cell (x, y) filling x to x+1 and y to
 * y+1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ObjectBuilder.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/tiles/TileAssetField.hpp"
#include "platform/tiles/TileLibrary.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"

namespace bc {
namespace {

// A fresh world with its physics for one test, plus shortcuts to build a painted grid and let time
// pass.
struct Scene {
    World world;
    PhysicsWorld& physics() { return PhysicsService::of(world).world(); }

    // Paints rows with the first one at height top and the following ones below it. Rows, top and
    // legend are set before paintRows because painting reads them, and the collider is added once
    // the cells exist. A legend entry pairs one character with a tile name; a character without an
    // entry, such as the dot, leaves its cell empty. The object sits on layer 3, which the masked
    // raycasts below rely on.
    GameObject* grid(std::vector<std::string> rows, int top, std::string tag = "Untagged") {
        GameObject* o = world.createObject("grid");
        o->setTag(std::move(tag));
        o->setLayer(3);
        auto* map = o->addComponent<Tilemap>();
        map->rows = std::move(rows);
        map->top = top;
        map->legend = {"#=rock_0", "/=slope_30_rock_r", "\\=slope_50_rock_l"};
        map->paintRows();
        o->addComponent<TilemapCollider2D>();
        return o;
    }
    // Steps in sixtieths of a second. Adding 0.5 before the cut to int rounds to the nearest step
    // count, so 2 seconds give 120 steps even if the product falls a hair short.
    void run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world.step(1.f / 60);
    }
};

TEST(TileLibrary, ReadsTheProjectsTileAssets) {
    const TileAsset* rock = TileLibrary::get().find("rock_0");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->shape, TileShape::Full);
    EXPECT_EQ(rock->sprite, "rock_0");
    const TileAsset* shadow = TileLibrary::get().find("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->shape, TileShape::None);
    // Sloped sprites: 30 degrees up to the right, 50 degrees down to the right.
    const TileAsset* s30 = TileLibrary::get().find("slope_30_rock_r");
    ASSERT_NE(s30, nullptr);
    // Heights are fractions of a tile one unit wide, so the angle is the atan2 of the height
    // difference over 1. A 30 degree rise needs a difference of about 0.577, and a negative angle
    // falls to the right.
    EXPECT_NEAR(std::atan2(s30->rightHeight - s30->leftHeight, 1) * 180 / 3.14159265f, 30, 0.01f);
    const TileAsset* s50 = TileLibrary::get().find("slope_50_rock_l");
    ASSERT_NE(s50, nullptr);
    EXPECT_NEAR(std::atan2(s50->rightHeight - s50->leftHeight, 1) * 180 / 3.14159265f, -50, 0.01f);
    EXPECT_NEAR(s50->rightHeight, 0, 1e-4f);
}

TEST(TileLibrary, BadEntriesAreSkippedAndNamesResolveInSceneData) {
    setLogToStderr(false);
    // An entry without a shape still loads. The other three fail in different ways: an unknown
    // shape, a slope without its heights, and a value that is no object.
    TileLibrary::get().load(Json::parse(R"({"t_ok": {"sprite": "rock_1"}, "t_bad": {"shape": "hexagon"},
        "t_noslope": {"shape": "slope"}, "t_num": 5})"),
                            "test");
    EXPECT_NE(TileLibrary::get().find("t_ok"), nullptr);
    EXPECT_EQ(TileLibrary::get().find("t_bad"), nullptr);
    EXPECT_EQ(TileLibrary::get().find("t_noslope"), nullptr);
    EXPECT_EQ(TileLibrary::get().find("t_num"), nullptr);
    std::vector<std::string> errors;
    FieldContext ctx;
    ctx.errors = &errors;
    const TileAsset* v = nullptr;
    FieldCodec<const TileAsset*>::read(v, "t_ok", ctx);
    EXPECT_EQ(v, TileLibrary::get().find("t_ok"));
    // The pointer still holds t_ok from the read before, so this shows that an unknown name clears
    // it instead of leaving the old tile in place.
    FieldCodec<const TileAsset*>::read(v, "nope", ctx);
    EXPECT_EQ(v, nullptr);
    EXPECT_FALSE(errors.empty());
    setLogToStderr(true);
    EXPECT_EQ(FieldCodec<const TileAsset*>::write(TileLibrary::get().find("t_ok")), "t_ok");
}

TEST(Tilemap, RowsPaintDownwardFromTheTopRow) {
    Scene s;
    // The three rows land on heights 5, 4 and 3. The doubled backslash is one character, so the
    // second row is three cells wide like the others.
    GameObject* g = s.grid({"#./", "##\\", "..#"}, 5);
    auto* map = g->getComponent<Tilemap>();
    EXPECT_EQ(map->getTile({0, 5}), TileLibrary::get().find("rock_0"));
    EXPECT_EQ(map->getTile({2, 5}), TileLibrary::get().find("slope_30_rock_r"));
    EXPECT_TRUE(map->hasTile({1, 4}));
    EXPECT_EQ(map->getTile({2, 4}), TileLibrary::get().find("slope_50_rock_l"));
    EXPECT_FALSE(map->hasTile({1, 5}));
    EXPECT_TRUE(map->hasTile({2, 3}));
    // Painted heights run from 3 to 5, yet the size is 6 high: it counts from cell 0 up to the
    // highest painted one, not the painted rows alone.
    EXPECT_EQ(map->boundsSize(), (Cell{3, 6}));
    // A copy keeps the painted cells.
    GameObject* copy = s.world.instantiate(*g);
    EXPECT_TRUE(copy->getComponent<Tilemap>()->hasTile({2, 3}));
}

TEST(Tilemap, RowsPastTheCoordinateLimitAreRefusedWithALogLine) {
    setLogToStderr(false);
    // Corners next to the int limits come first, where adding the row width or subtracting the row
    // number could overflow. The rest sit on the edge of the allowed range: a row starting at the
    // limit minus 2 ends exactly on it, one starting at the limit minus 1 ends one past it.
    struct Case {
        int left, top;
        bool painted;
    } cases[] = {
        {0, 2000000000, false}, {0, -2147483647 - 1, false}, {2147483647, 0, false},
        {-kMaxTileCoordinate - 1, 0, false}, {kMaxTileCoordinate - 1, 0, false},  // the row is 3 wide
        {kMaxTileCoordinate - 2, kMaxTileCoordinate, true}, {-kMaxTileCoordinate, -kMaxTileCoordinate + 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        Scene s;
        GameObject* o = s.world.createObject("far");
        auto* map = o->addComponent<Tilemap>();
        map->rows = {"###", "###", "###"};
        map->left = c.left;
        map->top = c.top;
        map->legend = {"#=rock_0"};
        // The ring keeps lines of earlier cases, and one of those would make an accepted case look
        // refused.
        clearLogRing();
        map->paintRows();
        // For refused cases this also asks for a cell at the extreme coordinate itself, which has
        // to answer no.
        EXPECT_EQ(map->hasTile({c.left, c.top}), c.painted);
        bool said = false;
        for (auto& l : recentLogLines()) said |= l.find("reach past the limit") != std::string::npos;
        EXPECT_EQ(said, !c.painted);
    }
    // The grid itself refuses a far cell, and keeps no table reaching out to it.
    TileGrid grid;
    grid.setTile({0, 2000000000}, TileLibrary::get().find("rock_0"));
    EXPECT_FALSE(grid.hasTile({0, 2000000000}));
    EXPECT_EQ(grid.chunkCount(), (Cell{0, 0}));
    setLogToStderr(true);
}

TEST(TilemapCollider2D, HitsLeadBackToTheGridObjectAndFollowSetTile) {
    Scene s;
    // Row 2 fills heights 2 to 3, so a ray starting at 5 meets the top after 2 units.
    GameObject* platform = s.grid({"####"}, 2, "Through");
    RaycastHit h = s.physics().raycast({1.5f, 5}, {0, -1}, 10, LayerMask::of(3));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->tag(), "Through");
    // The physics body hit knows its component, and through it the game object that gameplay code
    // works with.
    EXPECT_EQ(&Collider2D::of(h.collider)->gameObject(), platform);
    EXPECT_FLOAT_EQ(h.distance, 2);
    // A null tile clears the cell. No step runs before the next ray, so the shapes have to be up
    // to date as soon as a query asks.
    platform->getComponent<Tilemap>()->setTile({1, 2}, nullptr);
    EXPECT_FALSE(s.physics().raycast({1.5f, 5}, {0, -1}, 10, LayerMask::of(3)));
    // Column 0 is still solid, so the misses below come from switching off the object or the
    // collider, not from the cleared cell.
    platform->setActive(false);
    EXPECT_FALSE(s.physics().raycast({0.5f, 5}, {0, -1}, 10));
    platform->setActive(true);
    EXPECT_TRUE(s.physics().raycast({0.5f, 5}, {0, -1}, 10));
    platform->getComponent<TilemapCollider2D>()->setEnabled(false);
    EXPECT_FALSE(s.physics().raycast({0.5f, 5}, {0, -1}, 10));
}

TEST(TilemapCollider2D, PickupRestsOnTheGridAndFallsThroughACleared) {
    Scene s;
    GameObject* g = s.grid({"##########"}, 0);
    GameObject* coin = s.world.createObject("coin");
    coin->transform().setPosition({4.5f, 3, 0});
    coin->addComponent<Rigidbody2D>();
    coin->addComponent<CircleCollider2D>()->setRadius(0.2f);
    s.run(2);
    // The top of row 0 is at height 1, and the radius of 0.2 puts the resting centre at 1.2.
    EXPECT_NEAR(coin->transform().position().y, 1.2f, 0.02f);
    // The coin spans 4.3 to 4.7, inside cell 4, so clearing that one cell opens a gap wide enough.
    // A body that has come to rest must start falling again.
    g->getComponent<Tilemap>()->setTile({4, 0}, nullptr);
    s.run(1);
    EXPECT_LT(coin->transform().position().y, -1);
}

TEST(TilemapCollider2D, SceneDataBuildsAGridAndABallThatLandsOnIt) {
    World world;
    auto doc = Json::parse(R"({"objects": [
        {"name": "Platforms", "tag": "Through", "layer": "Ground", "components": [
            {"type": "Tilemap", "sortingOrder": 3, "rows": ["######"], "top": 1, "left": -2,
             "legend": ["#=platform_oneway"]},
            {"type": "TilemapCollider2D"}]},
        {"name": "Coin", "layer": "Pickup", "position": [0.5, 4, 0], "components": [
            {"type": "Rigidbody2D", "mass": 2, "gravityScale": 1},
            {"type": "CircleCollider2D", "radius": 0.25}]}]})");
    // No paintRows call follows: building the scene has to paint the rows by itself. Layers are
    // given by name here, not by number.
    auto result = ObjectBuilder::buildScene(world, doc, "test scene");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    GameObject* grid = world.find("Platforms");
    GameObject* coin = world.find("Coin");
    ASSERT_TRUE(grid && coin);
    EXPECT_EQ(grid->getComponent<Tilemap>()->sortingOrder, 3);
    EXPECT_TRUE(grid->getComponent<Tilemap>()->hasTile({-2, 1}));
    for (int i = 0; i < 120; ++i) world.step(1.f / 60);
    // Row 1 has its top at height 2, and the radius adds 0.25.
    EXPECT_NEAR(coin->transform().position().y, 2.25f, 0.02f);
    PhysicsWorld& physics = PhysicsService::of(world).world();
    RaycastHit h = physics.raycast({3, 5}, {0, -1}, 10, physics.layers().maskOf({"Ground"}));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->tag(), "Through");
    EXPECT_FLOAT_EQ(h.distance, 3);
}

TEST(PhysicsService, ProjectCollisionMatrixKeepsBombsOffCharacters) {
    Scene s;
    const PhysicsLayers& l = s.physics().layers();
    int bomb = l.indexOf("Bomb"), ground = l.indexOf("Ground"), player = l.indexOf("Player"),
        pickup = l.indexOf("Pickup");
    // A negative index must not reach the matrix lookups, so the test stops here if a layer name
    // is missing.
    ASSERT_GE(bomb, 0);
    ASSERT_GE(ground, 0);
    EXPECT_TRUE(l.collides(bomb, ground));
    EXPECT_FALSE(l.collides(bomb, player));
    // The same pair as above in the other order, since the matrix has to be symmetric.
    EXPECT_FALSE(l.collides(player, bomb));
    EXPECT_TRUE(l.collides(pickup, ground));
    EXPECT_FALSE(l.collides(pickup, player));
    EXPECT_TRUE(l.collides(player, ground));
    EXPECT_NEAR(s.physics().gravity().y, -9.81f, 1e-5f);
}

}  // namespace
}  // namespace bc
