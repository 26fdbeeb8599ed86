#pragma once
#include <unordered_map>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/TileChunkCache.hpp"
#include "platform/tiles/TileGrid.hpp"

namespace bc {

// Draws a tile grid as chunk meshes. It follows the grid's changes as they happen, so only the
// chunks a change touches are rebuilt. Cell (0, 0)'s corner sits at the object's position.
class TilemapRenderer : public Component, private TileGridListener {
  public:
    int sortingOrder = 0;
    Color color;

    TilemapRenderer() = default;
    // A copy draws nothing until given a grid: listening is not copied.
    TilemapRenderer(const TilemapRenderer& o) : Component(o), sortingOrder(o.sortingOrder), color(o.color) {}
    ~TilemapRenderer() override;
    void setGrid(TileGrid* grid);
    TileGrid* grid() const { return m_grid; }
    const TileChunkCache& chunks() const { return m_cache; }

    void draw(DrawList& list, Vec2 viewMin, Vec2 viewMax);

  private:
    void tileChanged(Cell cell, const TileAsset* before, const TileAsset* after) override;
    void gridDestroyed() override;
    const Sprite* spriteOf(const TileAsset* asset);
    void refill();

    TileGrid* m_grid = nullptr;
    TileChunkCache m_cache;
    std::unordered_map<const TileAsset*, const Sprite*> m_sprites;
    Color m_builtColor;
};

}  // namespace bc
