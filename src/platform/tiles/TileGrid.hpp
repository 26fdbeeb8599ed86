#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/tiles/Cell.hpp"
#include "platform/tiles/TileAsset.hpp"

namespace bc {

constexpr int kTileChunkSize = 16;
// Cells hold tiles within -kMaxTileCoordinate .. kMaxTileCoordinate on both axes: far beyond any
// level, and the grid's chunk table over that whole square still fits in a few megabytes.
constexpr int kMaxTileCoordinate = 8192;
inline bool tileCellInRange(Cell c) {
    return c.x >= -kMaxTileCoordinate && c.x <= kMaxTileCoordinate && c.y >= -kMaxTileCoordinate &&
           c.y <= kMaxTileCoordinate;
}

// 16 x 16 cells; the renderer rebuilds a chunk's mesh when its version moves.
struct TileChunk {
    std::array<const TileAsset*, kTileChunkSize * kTileChunkSize> tiles{};
    // The tiles' shapes, kept beside them so grid walks need not touch the assets.
    std::array<TileShape, kTileChunkSize * kTileChunkSize> shapes{};
    uint32_t version = 0;
    int count = 0;
};

class TileGridListener {
  public:
    virtual ~TileGridListener() = default;
    virtual void tileChanged(Cell cell, const TileAsset* before, const TileAsset* after) = 0;
    virtual void gridDestroyed() = 0;
};

// Tiles in integer cells. Assets are not owned: they must outlive the grid (they live in the
// tile library for the whole run).
class TileGrid {
  public:
    TileGrid() = default;
    ~TileGrid();
    TileGrid(const TileGrid&) = delete;
    TileGrid& operator=(const TileGrid&) = delete;

    bool hasTile(Cell c) const { return getTile(c) != nullptr; }
    const TileAsset* getTile(Cell c) const;
    // Null clears the cell. A tile outside the coordinate limit is refused with a log line.
    void setTile(Cell c, const TileAsset* tile);
    void clearAll();

    // The cell's corner, not its centre.
    static Vec2 cellToWorld(Cell c) { return {float(c.x), float(c.y)}; }
    static Cell worldToCell(Vec2 p) { return cellAt(p); }

    // Grow-only box from (0, 0) over every cell a tile was ever put in; size (0, 0) until then.
    Cell boundsOrigin() const { return m_boundsMin; }
    Cell boundsSize() const {
        if (!m_hasBounds) return {0, 0};
        return {m_boundsMax.x - m_boundsMin.x + 1, m_boundsMax.y - m_boundsMin.y + 1};
    }

    // Chunk coordinates are cell coordinates divided by 16, rounded down.
    static Cell chunkOf(Cell c) { return {c.x >> 4, c.y >> 4}; }
    static int indexInChunk(Cell c) { return (c.y & 15) * kTileChunkSize + (c.x & 15); }
    const TileChunk* chunk(Cell chunkCoord) const {
        int cx = chunkCoord.x - m_chunkMin.x, cy = chunkCoord.y - m_chunkMin.y;
        if (cx < 0 || cy < 0 || cx >= m_chunkW || cy >= m_chunkH) return nullptr;
        return m_chunks[size_t(cy) * size_t(m_chunkW) + size_t(cx)].get();
    }
    uint32_t chunkVersion(Cell chunkCoord) const {
        const TileChunk* ch = chunk(chunkCoord);
        return ch ? ch->version : 0;
    }
    // The chunk rectangle that may hold tiles: [chunkMin, chunkMin + chunkCount).
    Cell chunkMin() const { return m_chunkMin; }
    Cell chunkCount() const { return {m_chunkW, m_chunkH}; }
    // Moves on every change; lets a renderer skip a grid that did not change at all.
    uint32_t version() const { return m_version; }

    TileShape shapeAt(Cell c) const {
        const TileChunk* ch = chunk(chunkOf(c));
        return ch ? ch->shapes[size_t(indexInChunk(c))] : TileShape::None;
    }

    void addListener(TileGridListener* l);
    void removeListener(TileGridListener* l);

  private:
    TileChunk& chunkForWrite(Cell chunkCoord);

    std::vector<std::unique_ptr<TileChunk>> m_chunks;
    Cell m_chunkMin;
    int m_chunkW = 0, m_chunkH = 0;
    Cell m_boundsMin;
    Cell m_boundsMax{-1, -1};
    bool m_hasBounds = false;
    bool m_warnedRange = false;
    uint32_t m_version = 0;
    std::vector<TileGridListener*> m_listeners;
};

}  // namespace bc
