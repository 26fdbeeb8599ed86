#pragma once

#include <vector>

#include "bombs/ChoseDestoryWall.hpp"
#include "bombs/MoneyTile.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/tiles/Cell.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/Tilemap.hpp"

// The level's breakable grid: answers a blast's request to break everything within a radius,
// turning money tiles into pickups, boxes into item drops and switches into crumbling wall chains.
class DestoryTilemap : public bc::Component {
  public:
    // The grid on this object unless the scene names another.
    bc::Ref<bc::Tilemap> destoryTilmap;
    bool shadowRun = true;
    bc::Ref<bc::Tilemap> ShadowTilmap;
    const bc::TileAsset* ShadowTil = nullptr;
    bc::Ref<bc::GameObject> TileDestoryParticle;
    bc::Ref<bc::GameObject> money_green;
    bc::Ref<bc::GameObject> money_red;
    std::vector<MoneyTile> moneyTiles;
    std::vector<const bc::TileAsset*> boxsTiles;
    const bc::TileAsset* choseWallTiles_Switch = nullptr;
    const bc::TileAsset* choseWallTiles_Wall = nullptr;
    std::vector<const bc::TileAsset*> choseWallTiles_Wall_SP;
    float spChangeTime = 0.1f;

    void onFirstFrame() override;

    // Breaks every cell whose corner lies within r of pos (a corner exactly r away breaks too).
    void checkTileMapeDestory(bc::Vec2 pos, float r);
    bc::Routine choseDestoryWall(ChoseDestoryWall destoryWall);

  private:
    bc::Tilemap* grid();
    // The money entry for a tile, or null.
    const MoneyTile* moneyOf(const bc::TileAsset* tile) const;
    bool isBox(const bc::TileAsset* tile) const;
    void releaseMoney(const MoneyTile& money, bc::Vec2 w);
    void dropItem(bc::Vec2 w);
    void startWallChains(bc::Tilemap& map, bc::Cell c);
    void markShadow(bc::Tilemap& map, bc::Cell c);
    void puff(const bc::Ref<bc::GameObject>& particle, bc::Vec2 w);
};
