/*
 * Stores tile pointers in chunks, held in a rectangular table that grows to cover each chunk
 * written to. Every tile change goes through setTile, which updates the chunk, the versions and
 * the bounds before it tells the listeners. clearAll uses the same path, so listeners hear of each
 * tile removed.
 */
#include "platform/tiles/TileGrid.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.hpp"

namespace bc {

TileGrid::~TileGrid() {
    // Walks a copy, so a listener may call removeListener from gridDestroyed without upsetting the
    // loop.
    auto listeners = m_listeners;
    for (TileGridListener* l : listeners) l->gridDestroyed();
}

const TileAsset* TileGrid::getTile(Cell c) const {
    const TileChunk* ch = chunk(chunkOf(c));
    return ch ? ch->tiles[size_t(indexInChunk(c))] : nullptr;
}

TileChunk& TileGrid::chunkForWrite(Cell cc) {
    if (m_chunkW == 0) {
        m_chunkMin = cc;
        m_chunkW = m_chunkH = 1;
        m_chunks.resize(1);
    } else if (cc.x < m_chunkMin.x || cc.y < m_chunkMin.y || cc.x >= m_chunkMin.x + m_chunkW ||
               cc.y >= m_chunkMin.y + m_chunkH) {
        // lo is inclusive and hi exclusive. With one chunk at (0, 0), writing chunk (-2, 1) gives
        // lo (-2, 0), hi (1, 2) and a 3 by 2 table, where the old chunk moves from index 0 to 2.
        Cell lo{std::min(cc.x, m_chunkMin.x), std::min(cc.y, m_chunkMin.y)};
        Cell hi{std::max(cc.x + 1, m_chunkMin.x + m_chunkW), std::max(cc.y + 1, m_chunkMin.y + m_chunkH)};
        int w = hi.x - lo.x, h = hi.y - lo.y;
        std::vector<std::unique_ptr<TileChunk>> grown(size_t(w) * size_t(h));
        for (int y = 0; y < m_chunkH; ++y)
            for (int x = 0; x < m_chunkW; ++x)
                grown[size_t(y + m_chunkMin.y - lo.y) * size_t(w) + size_t(x + m_chunkMin.x - lo.x)] =
                    std::move(m_chunks[size_t(y) * size_t(m_chunkW) + size_t(x)]);
        m_chunks = std::move(grown);
        m_chunkMin = lo;
        m_chunkW = w;
        m_chunkH = h;
    }
    auto& slot = m_chunks[size_t(cc.y - m_chunkMin.y) * size_t(m_chunkW) + size_t(cc.x - m_chunkMin.x)];
    // Growing leaves null slots, which readers treat as empty; a chunk is allocated only when
    // first written.
    if (!slot) slot = std::make_unique<TileChunk>();
    return *slot;
}

void TileGrid::setTile(Cell c, const TileAsset* tile) {
    const TileAsset* before = getTile(c);
    // Clearing an empty cell ends here, even outside the range, so a null tile never allocates a
    // chunk.
    if (before == tile) return;
    if (!tileCellInRange(c)) {
        if (!m_warnedRange)
            logError("tile grid: a tile at cell " + std::to_string(c.x) + ", " + std::to_string(c.y) +
                     " is outside the limit of -" + std::to_string(kMaxTileCoordinate) + " .. " +
                     std::to_string(kMaxTileCoordinate) + " cells; it is left out");
        m_warnedRange = true;
        return;
    }
    TileChunk& ch = chunkForWrite(chunkOf(c));
    size_t i = size_t(indexInChunk(c));
    ch.tiles[i] = tile;
    ch.shapes[i] = tile ? tile->shape : TileShape::None;
    // Placing a tile adds 1, clearing subtracts 1 and replacing one tile with another adds 0.
    ch.count += (tile ? 1 : 0) - (before ? 1 : 0);
    ++ch.version;
    ++m_version;
    if (tile) {
        // The box starts as cell (0, 0), so a first tile at (5, -2) gives origin (0, -2) and size
        // (6, 3).
        if (!m_hasBounds) {
            m_boundsMin = {0, 0};
            m_boundsMax = {0, 0};
            m_hasBounds = true;
        }
        m_boundsMin = {std::min(m_boundsMin.x, c.x), std::min(m_boundsMin.y, c.y)};
        m_boundsMax = {std::max(m_boundsMax.x, c.x), std::max(m_boundsMax.y, c.y)};
    }
    // Listeners see the grid already changed. They must not add or remove listeners here, since
    // this loop walks the live list.
    for (TileGridListener* l : m_listeners) l->tileChanged(c, before, tile);
}

void TileGrid::clearAll() {
    for (int y = 0; y < m_chunkH; ++y)
        for (int x = 0; x < m_chunkW; ++x) {
            TileChunk* ch = m_chunks[size_t(y) * size_t(m_chunkW) + size_t(x)].get();
            // Emptied chunks stay allocated with their version, so skipping them saves 256 lookups
            // each.
            if (!ch || ch->count == 0) continue;
            for (int j = 0; j < kTileChunkSize; ++j)
                for (int i = 0; i < kTileChunkSize; ++i)
                    setTile(
                        {(m_chunkMin.x + x) * kTileChunkSize + i, (m_chunkMin.y + y) * kTileChunkSize + j},
                        nullptr);
        }
}

void TileGrid::addListener(TileGridListener* l) {
    if (std::find(m_listeners.begin(), m_listeners.end(), l) == m_listeners.end()) m_listeners.push_back(l);
}

void TileGrid::removeListener(TileGridListener* l) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), l), m_listeners.end());
}

}  // namespace bc
