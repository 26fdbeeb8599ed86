/*
 * Holds a sparse grid of sprites in chunks and turns filled cells into quads of four vertices.
 * setTile and setPlacement only mark chunks dirty; the work waits until draw finds such a chunk in
 * view and calls rebuild. A chunk exists only while at least one of its cells has a sprite.
 * Sprites are held by pointer and not owned, so they must outlive their cells.
 */
#include "platform/render/TileChunkCache.hpp"

#include <cmath>

namespace bc {

namespace {
// Rounds down where plain division rounds toward zero, for positive d. With d = 16, -1 and -16
// give -1 and -17 gives -2; plain division would put cell -1 into chunk 0.
int floorDiv(int v, int d) {
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}
}  // namespace

void TileChunkCache::setTile(int x, int y, const Sprite* sprite, Color color) {
    int cx = floorDiv(x, kChunk), cy = floorDiv(y, kChunk);
    auto it = m_chunks.find(keyOf(cx, cy));
    if (it == m_chunks.end()) {
        // Clearing a cell in a chunk that does not exist must not create one.
        if (!sprite) return;
        it = m_chunks.emplace(keyOf(cx, cy), Chunk{}).first;
    }
    Chunk& c = it->second;
    // The subtraction gives 0..15 for negative cells too: x = -1 lies in chunk -1, so -1 + 16 =
    // 15.
    Cell& cell = c.cells[size_t((y - cy * kChunk) * kChunk + (x - cx * kChunk))];
    uint32_t packed = packColor(color);
    if (cell.sprite == sprite && cell.color == packed) return;
    // Adds 1 for a newly filled cell, -1 for a cleared one and 0 when one sprite replaces another.
    c.filled += (sprite != nullptr) - (cell.sprite != nullptr);
    cell = {sprite, packed};
    c.dirty = true;
    // Comes last, since erasing leaves c and cell dangling.
    if (c.filled == 0) m_chunks.erase(it);
}

const Sprite* TileChunkCache::tile(int x, int y) const {
    int cx = floorDiv(x, kChunk), cy = floorDiv(y, kChunk);
    auto it = m_chunks.find(keyOf(cx, cy));
    if (it == m_chunks.end()) return nullptr;
    return it->second.cells[size_t((y - cy * kChunk) * kChunk + (x - cx * kChunk))].sprite;
}

void TileChunkCache::clear() {
    m_chunks.clear();
}

// Vertices hold world positions, so a move or a new cell size makes every chunk stale. The early
// return matters because TilemapRenderer calls this on every draw.
void TileChunkCache::setPlacement(Vec2 origin, Vec2 cellSize) {
    if (origin == m_origin && cellSize == m_cell) return;
    m_origin = origin;
    m_cell = cellSize;
    for (auto& [k, c] : m_chunks) c.dirty = true;
}

void TileChunkCache::rebuild(int cx, int cy, Chunk& c) {
    c.quads.clear();
    c.quads.reserve(size_t(c.filled) * 4);
    for (int ly = 0; ly < kChunk; ++ly) {
        for (int lx = 0; lx < kChunk; ++lx) {
            const Cell& cell = c.cells[size_t(ly * kChunk + lx)];
            if (!cell.sprite) continue;
            const Sprite& s = *cell.sprite;
            // With origin 0 and cell size 1, lx = 2 in chunk 1 has its centre at 16 + 2 + 0.5 =
            // 18.5.
            float centreX = m_origin.x + (cx * kChunk + lx + 0.5f) * m_cell.x;
            float centreY = m_origin.y + (cy * kChunk + ly + 0.5f) * m_cell.y;
            float w = s.worldWidth(), h = s.worldHeight();
            // Pivot on the centre: a centred 16 x 16 sprite covers the cell exactly.
            float l = centreX - s.pivot.x * w, b = centreY - s.pivot.y * h;
            float r = l + w, t = b + h;
            // v1 goes with the bottom edge and v0 with the top, because world y grows upward.
            c.quads.push_back({l, b, s.u0, s.v1, {}, cell.color});
            c.quads.push_back({l, t, s.u0, s.v0, {}, cell.color});
            c.quads.push_back({r, t, s.u1, s.v0, {}, cell.color});
            c.quads.push_back({r, b, s.u1, s.v1, {}, cell.color});
        }
    }
    c.dirty = false;
    ++m_rebuilds;
}

void TileChunkCache::draw(DrawList& list, const DrawKey& key, Vec2 viewMin, Vec2 viewMax) {
    if (m_chunks.empty()) return;
    // Chunks overlapping the view, with one cell of margin for sprites larger than their cell.
    float spanX = kChunk * m_cell.x, spanY = kChunk * m_cell.y;
    // With origin 0 and cell size 1, a view from x = 0 to 20 gives floor(-1 / 16) = -1 to floor(21
    // / 16) = 1.
    int cx0 = int(std::floor((viewMin.x - m_origin.x - m_cell.x) / spanX));
    int cx1 = int(std::floor((viewMax.x - m_origin.x + m_cell.x) / spanX));
    int cy0 = int(std::floor((viewMin.y - m_origin.y - m_cell.y) / spanY));
    int cy1 = int(std::floor((viewMax.y - m_origin.y + m_cell.y) / spanY));
    auto emit = [&](int cx, int cy, Chunk& c) {
        if (c.dirty) rebuild(cx, cy, c);
        list.addQuads(key, c.quads.data(), uint32_t(c.quads.size() / 4));
    };
    // Takes the shorter walk: 3 x 2 chunk positions in view against 40 stored chunks means 6
    // lookups, while a view wider than the map goes through the stored chunks instead.
    if (int64_t(cx1 - cx0 + 1) * (cy1 - cy0 + 1) <= int64_t(m_chunks.size())) {
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                auto it = m_chunks.find(keyOf(cx, cy));
                if (it != m_chunks.end()) emit(cx, cy, it->second);
            }
    } else {
        for (auto& [k, c] : m_chunks) {
            // Undoes keyOf: the high half is cx, and the low half must pass through int32_t to get
            // a negative cy back.
            int cx = int(k >> 32), cy = int(int32_t(uint32_t(k)));
            if (cx >= cx0 && cx <= cx1 && cy >= cy0 && cy <= cy1) emit(cx, cy, c);
        }
    }
}

}  // namespace bc
