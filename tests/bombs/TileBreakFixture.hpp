/*
 * Wires a DestoryTilemap to a breakable map, a separate shadow map, its tile lists and its
 * templates. A test lays tiles with fill, lets the breaker work, then reads the remaining tiles as
 * text through picture and the spawned objects through copiesNamed. The breaker holds plain
 * addresses of the tile assets and templates, so these members must stay in place for the whole
 * test.
 */
#pragma once
// A small breakable grid on a physics world, with the tile kinds the blast tells apart and
// templates that count their copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bombs/DestoryTilemap.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"
#include "support/WorldTest.hpp"

namespace bombtest {

// The breakable map is put on this layer; a test that filters by ground must use the same number.
constexpr int kGroundLayer = 3;

struct TileBreakFixture : testworld::WorldTest {
    bc::TileAsset earth{"t_earth", "t_earth"};
    bc::TileAsset green{"t_green", "t_green"};
    bc::TileAsset red{"t_red", "t_red"};
    bc::TileAsset box{"t_box", "t_box"};
    bc::TileAsset sw{"t_switch", "t_switch"};
    bc::TileAsset wall{"t_wall", "t_wall"};
    bc::TileAsset crumble1{"t_crumble1", "t_crumble1"};
    bc::TileAsset crumble2{"t_crumble2", "t_crumble2"};
    bc::TileAsset crumble0{"t_crumble0", "t_crumble0"};
    // Has no shape, and the shadow map gets no collider either, so shadows never block anything.
    bc::TileAsset shadowTile{"t_shadow", "t_shadow", bc::TileShape::None};
    bc::GameObject greenPre{"MoneyGreen"};
    bc::GameObject redPre{"MoneyRed"};
    bc::GameObject puffPre{"Puff"};
    bc::Tilemap* map = nullptr;
    bc::Tilemap* shadow = nullptr;
    DestoryTilemap* breaker = nullptr;

    void SetUp() override {
        // A fixed seed makes every run draw the same random numbers.
        bc::Random::seed(7);
        // Only the two money templates get a body and a collider; the puff stays bare.
        for (bc::GameObject* pre : {&greenPre, &redPre}) {
            pre->addComponent<bc::Rigidbody2D>();
            pre->addComponent<bc::CircleCollider2D>();
        }
        bc::GameObject* o = world.createObject("Destory");
        o->setLayer(kGroundLayer);
        // The Tilemap comes first, as the collider and the breaker added after it work on the same
        // object's tiles.
        map = o->addComponent<bc::Tilemap>();
        o->addComponent<bc::TilemapCollider2D>();
        breaker = o->addComponent<DestoryTilemap>();
        bc::GameObject* s = world.createObject("Shadow");
        shadow = s->addComponent<bc::Tilemap>();
        breaker->ShadowTilmap.reset(shadow);
        breaker->ShadowTil = &shadowTile;
        breaker->money_green.reset(&greenPre);
        breaker->money_red.reset(&redPre);
        breaker->TileDestoryParticle.reset(&puffPre);
        breaker->moneyTiles = {{&green, MoneyTile::GREEN}, {&red, MoneyTile::RED}};
        breaker->boxsTiles = {&box};
        breaker->choseWallTiles_Switch = &sw;
        breaker->choseWallTiles_Wall = &wall;
        // The order matters: the strip runs through the crumble tiles and ends on the very tile
        // used as choseWallTiles_Wall.
        breaker->choseWallTiles_Wall_SP = {&crumble0, &crumble1, &crumble2, &wall};
        breaker->spChangeTime = 0.1f;
    }
    // Fills from cell (0, 0) up: a width of 3 and a height of 2 cover x 0 to 2 and y 0 to 1.
    void fill(int w, int h, const bc::TileAsset* t) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) map->setTile({x, y}, t);
    }
    // Rows top to bottom: '#' a tile, '.' none.
    std::vector<std::string> picture(int w, int h) const {
        std::vector<std::string> rows;
        // Goes from the highest y down, so the text looks like the map. A 2 by 2 picture with a
        // tile only at (0, 0) reads "..", "#.".
        for (int y = h - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < w; ++x) row += map->hasTile({x, y}) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Relies on copies keeping their template's name, and skips those already marked for
    // destruction.
    int copiesNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : world.objects())
            if (o->name() == name && !o->destroyPending()) ++n;
        return n;
    }
};

}  // namespace bombtest
