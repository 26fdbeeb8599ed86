#pragma once

#include <vector>

#include "cave/TileBron.hpp"
#include "cave/TileMaps.hpp"
#include "cave/room.hpp"
#include "platform/core/Component.hpp"
#include "platform/tiles/Cell.hpp"

// Writes a new cave into the scene's grids in one frame: earth or rock fill, money tiles, a chain
// of hollow rooms down the middle, boxes on floors beside walls, and border columns at the sides.
class RandomMapBronManager : public bc::Component {
  public:
    bool run = false;
    bool debug_Pos = false;
    std::vector<TileMaps> tileMaps;
    bool BronEarth = false;
    bool BronRock = false;
    bool BronRoom = false;
    bool BronMoney = false;
    bool BronBox = false;
    bool BronBG = false;
    std::vector<TileBron> earthTiles;
    std::vector<TileBron> rockTiles;
    std::vector<TileBron> roomTiles;
    std::vector<TileBron> moneyTiles;
    std::vector<TileBron> boxTiles;
    std::vector<TileBron> attackStoneTiles;
    std::vector<TileBron> Bg_Border;
    bc::Cell mapeSize_WH;
    bc::Cell mapOrginPos;
    float roomF = 0.f;
    // x: room height, y: room width (exclusive upper bounds).
    bc::Cell roomHW_max;
    bc::Cell roomHW_min;
    std::vector<room> rooms;
    float bronMoeny_F = 0.f;
    float bronBox_F = 0.f;

    void onFirstFrame() override;
    void onFrame() override;

    // Raises when no grid has the kind (the frame's guard reports it).
    bc::Tilemap& GetTilemap(TileMaps::_kind kind);
    // Null for an empty pick; raises on an empty list.
    static const bc::TileAsset* RandomTile(std::vector<TileBron>& tiles);
    // Fills a rectangle from its top-left cell down; a null list clears it.
    void bronTile(bc::Cell mapsize, TileMaps::_kind tilemapKinds, bc::Cell originPos,
                  std::vector<TileBron>* tiles);
    void bronBG();
    void bronMoneyTile();
    void bronRoom();
    void bronBoxTile();
    bc::Cell GetXY(TileMaps::_kind kind);

    // The passes of one generation in their fixed order (what a frame with run set does).
    void generate();

  private:
    bool isAttackStone(const bc::TileAsset* tile) const;
};
