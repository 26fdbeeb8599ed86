/*
 * Breaks the tiles a blast reaches and sets off what each kind leaves behind: money, an item, a
 * puff or a chain of crumbling walls. checkTileMapeDestory visits the cells and picks the reaction
 * by tile; a switch hands over to startWallChains, which starts one timed routine per wall cell.
 * Those routines outlast the blast call and clear their cells later. A destroyed cell is emptied
 * before markShadow runs, because markShadow looks at what is left.
 */
#include "bombs/DestoryTilemap.hpp"

#include <algorithm>
#include <cmath>

#include "market/collection/CollectionManager.hpp"
#include "platform/core/DetMath.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/tiles/TileAssetField.hpp"

void MoneyTile::describe(bc::RecordBuilder<MoneyTile>& b) {
    b.field("Tile", &MoneyTile::Tile).field("kind", &MoneyTile::kind);
}

BC_COMPONENT(DestoryTilemap) {
    t.field("destoryTilmap", &DestoryTilemap::destoryTilmap)
        .field("shadowRun", &DestoryTilemap::shadowRun)
        .field("ShadowTilmap", &DestoryTilemap::ShadowTilmap)
        .field("ShadowTil", &DestoryTilemap::ShadowTil)
        .field("TileDestoryParticle", &DestoryTilemap::TileDestoryParticle)
        .field("money_green", &DestoryTilemap::money_green)
        .field("money_red", &DestoryTilemap::money_red)
        .field("moneyTiles", &DestoryTilemap::moneyTiles)
        .field("boxsTiles", &DestoryTilemap::boxsTiles)
        .field("choseWallTiles_Switch", &DestoryTilemap::choseWallTiles_Switch)
        .field("choseWallTiles_Wall", &DestoryTilemap::choseWallTiles_Wall)
        .field("choseWallTiles_Wall_SP", &DestoryTilemap::choseWallTiles_Wall_SP)
        .field("spChangeTime", &DestoryTilemap::spChangeTime);
}

namespace {
constexpr float kMoneyPush = 500.f;
// A draw up to this value gives no puff, so with draws spread evenly from 0 to 1 about four tiles
// in five do.
constexpr float kPuffChance = 0.2f;
// Seconds of extra delay per cell along a wall chain.
constexpr float kChainStep = 0.1f;
}  // namespace

void DestoryTilemap::onFirstFrame() {
    grid();
}

bc::Tilemap* DestoryTilemap::grid() {
    if (!destoryTilmap) destoryTilmap.reset(gameObject().getComponent<bc::Tilemap>());
    return destoryTilmap.get();
}

void DestoryTilemap::checkTileMapeDestory(bc::Vec2 pos, float r) {
    bc::Tilemap* map = grid();
    // Written as a negation so that a NaN radius is turned away along with negative ones.
    if (!map || !(r >= 0.f)) return;
    const bc::Cell size = map->boundsSize();
    // Only cells whose corner can lie within r; the visiting order stays column by column, bottom
    // to top, so the random draws fall as on a walk over the whole grid.
    const int i0 = std::max(0, int(std::ceil(pos.x - r)));
    // With pos.x 5.3 and r 2 the columns run from ceil(3.3) = 4 to floor(7.3) = 7. A circle wholly
    // outside the grid gives an empty range.
    const int i1 = std::min(size.x - 1, int(std::floor(pos.x + r)));
    const int j0 = std::max(0, int(std::ceil(pos.y - r)));
    const int j1 = std::min(size.y - 1, int(std::floor(pos.y + r)));
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const bc::Cell c{i, j};
            const bc::Vec2 w = map->cellToWorld(c);
            if (bc::detmath::hypot(pos.x - w.x, pos.y - w.y) > r) continue;
            const bc::TileAsset* tile = map->getTile(c);
            if (!tile) continue;

            bool destroyed = false;
            if (const MoneyTile* money = moneyOf(tile)) {
                releaseMoney(*money, w);
                destroyed = true;
            } else if (isBox(tile)) {
                dropItem(w);
                destroyed = true;
            } else if (tile == choseWallTiles_Switch) {
                // The switch cell is emptied here without the destroyed flag, so no shadows are
                // refreshed for it. A chain wall matches none of the branches: the blast leaves it
                // standing and may just puff.
                startWallChains(*map, c);
                map->setTile(c, nullptr);
            } else if (tile != choseWallTiles_Wall) {
                destroyed = true;
            }

            if (destroyed) {
                map->setTile(c, nullptr);
                if (shadowRun) markShadow(*map, c);
            }
            puff(TileDestoryParticle, w);
        }
    }
}

const MoneyTile* DestoryTilemap::moneyOf(const bc::TileAsset* tile) const {
    for (const MoneyTile& m : moneyTiles)
        if (m.Tile == tile) return &m;
    return nullptr;
}

bool DestoryTilemap::isBox(const bc::TileAsset* tile) const {
    return std::find(boxsTiles.begin(), boxsTiles.end(), tile) != boxsTiles.end();
}

void DestoryTilemap::releaseMoney(const MoneyTile& money, bc::Vec2 w) {
    // Only the two kinds have a pickup; any other value releases nothing.
    bc::GameObject* tmpl = money.kind == MoneyTile::GREEN ? money_green.get()
                           : money.kind == MoneyTile::RED ? money_red.get()
                                                          : nullptr;
    if (!tmpl) return;
    bc::GameObject* copy = world().instantiate(*tmpl, bc::Vec3{w.x, w.y, tmpl->transform().position().z},
                                               tmpl->transform().rotation());
    if (auto* rb = copy->getComponent<bc::Rigidbody2D>()) rb->addForce(bc::Vec2{0, 1} * kMoneyPush);
}

void DestoryTilemap::dropItem(bc::Vec2 w) {
    // Drawn before the market is checked, so the random sequence doesn't depend on whether one
    // exists. BronF 0.3 allows a drop for a draw of 0.1 but not for 0.5.
    const float v = bc::Random::value();
    CollectionManager* market = CollectionManager::instance.get();
    // The market answers null when its draw matched no record; nothing drops then.
    if (market && market->BronF > v) market->Spwan(bc::Vec3{w.x, w.y, 0});
}

void DestoryTilemap::startWallChains(bc::Tilemap& map, bc::Cell c) {
    // With no wall tile set, empty cells would compare equal to it and the walk below might not
    // end.
    if (!choseWallTiles_Wall) return;
    const bc::Cell dirs[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (bc::Cell d : dirs) {
        // Follows the unbroken run of wall tiles in one direction. The cell next to the switch has
        // k = 0 and no delay; the third has k = 2 and waits 0.2 seconds.
        for (int k = 0;; ++k) {
            const bc::Cell at{c.x + d.x * (1 + k), c.y + d.y * (1 + k)};
            if (map.getTile(at) != choseWallTiles_Wall) break;
            ChoseDestoryWall wall;
            wall.x = at.x;
            wall.y = at.y;
            wall.startTime = float(k) * kChainStep;
            wall.changTime = spChangeTime;
            wall.TileSPIndex = int(choseWallTiles_Wall_SP.size()) - 1;
            startRoutine(choseDestoryWall(wall));
        }
    }
}

// Takes its wall by value, because the routine needs its own copy across the waits. With four
// frames the index starts at 3; after successive waits frames 2 and 1 are shown, and at 0 the cell
// is cleared. With one frame or none the loop is skipped and the cell goes right after the start
// delay.
bc::Routine DestoryTilemap::choseDestoryWall(ChoseDestoryWall destoryWall) {
    co_await bc::WaitForSeconds{destoryWall.startTime};
    const bc::Cell c{destoryWall.x, destoryWall.y};
    while (destoryWall.TileSPIndex > 0) {
        co_await bc::WaitForSeconds{destoryWall.changTime};
        destoryWall.TileSPIndex -= 1;
        if (destoryWall.TileSPIndex > 0 && grid())
            grid()->setTile(c, choseWallTiles_Wall_SP[size_t(destoryWall.TileSPIndex)]);
    }
    if (grid()) grid()->setTile(c, nullptr);
}

void DestoryTilemap::markShadow(bc::Tilemap& map, bc::Cell c) {
    bc::Tilemap* shadow = ShadowTilmap.get();
    if (!shadow) return;
    // Neighbours that still hold a tile get the shadow tile. One that the same blast destroys
    // later loses it again on its own turn, through the last line.
    const bc::Cell around[4] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
    for (bc::Cell n : around)
        if (map.hasTile(n)) shadow->setTile(n, ShadowTil);
    if (!map.hasTile(c)) shadow->setTile(c, nullptr);
}

void DestoryTilemap::puff(const bc::Ref<bc::GameObject>& particle, bc::Vec2 w) {
    if (bc::Random::value() <= kPuffChance) return;
    if (bc::GameObject* tmpl = particle.get())
        world().instantiate(*tmpl, bc::Vec3{w.x, w.y, tmpl->transform().position().z},
                            tmpl->transform().rotation());
}
