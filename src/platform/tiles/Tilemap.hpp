#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/tiles/TileGrid.hpp"

namespace bc {

// A tile grid on a scene object. Keep grid objects at the world origin: cells are world units and
// a cell's corner is its world position. Scene data may paint cells with rows of characters:
//   "rows": ["##..", "#/.."], "top": 5, "left": 0, "legend": ["#=rock_0", "/=slope_30_rock_r"]
// The first row is cell row `top`, later rows go down; '.' and spaces are empty.
class Tilemap : public Component {
  public:
    int sortingOrder = 0;
    std::vector<std::string> rows;
    int left = 0;
    int top = 0;
    std::vector<std::string> legend;

    Tilemap() = default;
    // Copies keep the painted cells.
    Tilemap(const Tilemap& o);

    TileGrid& grid() { return m_grid; }
    const TileGrid& grid() const { return m_grid; }
    bool hasTile(Cell c) const { return m_grid.hasTile(c); }
    const TileAsset* getTile(Cell c) const { return m_grid.getTile(c); }
    void setTile(Cell c, const TileAsset* tile) { m_grid.setTile(c, tile); }
    Vec2 cellToWorld(Cell c) const { return TileGrid::cellToWorld(c); }
    Cell worldToCell(Vec2 p) const { return TileGrid::worldToCell(p); }
    Cell boundsOrigin() const { return m_grid.boundsOrigin(); }
    Cell boundsSize() const { return m_grid.boundsSize(); }

    void onCreated() override;
    // Paints `rows` with `legend` into the grid (scene loading does this on creation).
    void paintRows();

  private:
    TileGrid m_grid;
};

}  // namespace bc
