#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/tiles/TileGrid.hpp"
#include "platform/tiles/Tilemap.hpp"

// Keeps an overlay grid (on this object) of edge tiles over every solid cell of the source grids:
// light where a cell opens upward, shade where it opens sideways or down, so earth reads against
// air. edgeTiles holds 16 tiles indexed by the open sides (up 1, down 2, left 4, right 8); entry 0
// is usually none.
class CaveEdges : public bc::Component, private bc::TileGridListener {
  public:
    std::vector<bc::Ref<bc::Tilemap>> sources;
    std::vector<const bc::TileAsset*> edgeTiles;

    CaveEdges() = default;
    CaveEdges(const CaveEdges& o) : Component(o), sources(o.sources), edgeTiles(o.edgeTiles) {}
    ~CaveEdges() override;

    void onCreated() override;
    void onDestroyed() override;
    // Redraws every cell of the sources' bounds.
    void refreshAll();

  private:
    void tileChanged(bc::Cell cell, const bc::TileAsset* before, const bc::TileAsset* after) override;
    void gridDestroyed() override;
    bool solid(bc::Cell c) const;
    void refresh(bc::Cell c);
    void detach();
    std::vector<bc::TileGrid*> m_grids;
    bc::Tilemap* m_overlay = nullptr;
};
