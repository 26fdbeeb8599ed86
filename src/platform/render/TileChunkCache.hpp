#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/render/DrawList.hpp"

namespace bc {

// The picture of one tile grid as 16 x 16 chunk meshes. A chunk's vertices are rebuilt only when one
// of its cells changes; each frame the chunks in view are copied into the draw list as one piece, so
// a whole grid costs one draw call together with everything else on the atlas.
class TileChunkCache {
  public:
    static constexpr int kChunk = 16;

    // Null clears the cell. The sprite's pivot sits on the cell's centre.
    void setTile(int x, int y, const Sprite* sprite, Color color = Color::white());
    const Sprite* tile(int x, int y) const;
    void clear();

    // World position of cell (0, 0)'s corner and the size of a cell.
    void setPlacement(Vec2 origin, Vec2 cellSize);
    void draw(DrawList& list, const DrawKey& key, Vec2 viewMin, Vec2 viewMax);

    // Chunk rebuilds since construction (shows whether a change touched one chunk or many).
    uint64_t rebuilds() const { return m_rebuilds; }
    size_t chunkCount() const { return m_chunks.size(); }

  private:
    struct Cell {
        const Sprite* sprite = nullptr;
        uint32_t color = 0xffffffff;
    };
    struct Chunk {
        std::array<Cell, kChunk * kChunk> cells{};
        std::vector<Vertex> quads;
        int filled = 0;
        bool dirty = true;
    };
    static int64_t keyOf(int cx, int cy) { return (int64_t(cx) << 32) ^ uint32_t(cy); }
    void rebuild(int cx, int cy, Chunk& c);

    std::unordered_map<int64_t, Chunk> m_chunks;
    Vec2 m_origin{0, 0}, m_cell{1, 1};
    uint64_t m_rebuilds = 0;
};

}  // namespace bc
