/*
 * Turns rows of text into tiles of a grid, with a legend that maps each character to a named tile
 * asset. The component's fields hold the text and its placement; onCreated paints them into
 * m_grid, looking names up in the shared TileLibrary. Painting only sets tiles and clears none, so
 * blank characters leave whatever a cell already held. Copying takes over the tiles of the source
 * grid as well as the fields.
 */
#include "platform/tiles/Tilemap.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/tiles/TileLibrary.hpp"

using bc::Tilemap;

BC_COMPONENT(Tilemap) {
    t.field("sortingOrder", &Tilemap::sortingOrder)
        .field("rows", &Tilemap::rows)
        .field("left", &Tilemap::left)
        .field("top", &Tilemap::top)
        .field("legend", &Tilemap::legend);
}

namespace bc {

Tilemap::Tilemap(const Tilemap& o)
    : Component(o), sortingOrder(o.sortingOrder), rows(o.rows), left(o.left), top(o.top), legend(o.legend) {
    Cell lo = o.m_grid.chunkMin(), n = o.m_grid.chunkCount();
    for (int cy = lo.y; cy < lo.y + n.y; ++cy)
        for (int cx = lo.x; cx < lo.x + n.x; ++cx) {
            const TileChunk* ch = o.m_grid.chunk({cx, cy});
            if (!ch || ch->count == 0) continue;
            // Chunks are stored row by row: with 16 cells a side, index 17 in chunk (-1, 0) is
            // cell (-15, 1).
            for (int i = 0; i < kTileChunkSize * kTileChunkSize; ++i)
                if (ch->tiles[size_t(i)])
                    m_grid.setTile(
                        {cx * kTileChunkSize + i % kTileChunkSize, cy * kTileChunkSize + i / kTileChunkSize},
                        ch->tiles[size_t(i)]);
        }
}

void Tilemap::onCreated() {
    paintRows();
}

void Tilemap::paintRows() {
    if (rows.empty()) return;
    size_t widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, row.size());
    // Checked in 64 bits: the corners of a grid placed near the int range would not fit an int.
    const int64_t lim = kMaxTileCoordinate;
    // Rows run downwards from top: left 2, top 5 and three rows of at most four characters span x
    // 2..5 and y 5..3.
    const int64_t right = int64_t(left) + int64_t(widest) - 1, bottom = int64_t(top) - int64_t(rows.size()) + 1;
    if (left < -lim || right > lim || top > lim || bottom < -lim) {
        logError("Tilemap on \"" + gameObject().name() + "\": rows from left " + std::to_string(left) + ", top " +
                 std::to_string(top) + " reach past the limit of -" + std::to_string(lim) + " .. " +
                 std::to_string(lim) + " cells; nothing is painted");
        return;
    }
    std::unordered_map<char, const TileAsset*> keys;
    for (const std::string& entry : legend) {
        if (entry.size() < 3 || entry[1] != '=') {
            logWarn("Tilemap on \"" + gameObject().name() + "\": legend entry \"" + entry +
                    "\" is not of the form \"c=tile\", ignored");
            continue;
        }
        // A repeated character takes its last entry. An unknown tile name stores null, which
        // leaves its cells empty without a second warning below.
        keys[entry[0]] = TileLibrary::get().find(entry.substr(2));
    }
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch == '.' || ch == ' ') continue;
            auto it = keys.find(ch);
            if (it == keys.end()) {
                logWarn("Tilemap on \"" + gameObject().name() + "\": '" + std::string(1, ch) +
                        "' is not in the legend, cell left empty");
                // Remembering the character as null limits the warning to one per character in
                // each painting.
                keys[ch] = nullptr;
                continue;
            }
            if (it->second) m_grid.setTile({left + int(c), top - int(r)}, it->second);
        }
}

}  // namespace bc
