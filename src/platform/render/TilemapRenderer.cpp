/*
 * Mirrors a TileGrid into a TileChunkCache and draws it with the object's position and scale.
 * setGrid registers this renderer as a listener and copies the present tiles through refill; from
 * then on tileChanged updates single cells. The grid is not owned: whichever side goes first, the
 * destructor or gridDestroyed breaks the link.
 */
#include "platform/render/TilemapRenderer.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/tiles/Tilemap.hpp"

namespace bc {

BC_COMPONENT(TilemapRenderer) {
    t.field("sortingOrder", &TilemapRenderer::sortingOrder).field("color", &TilemapRenderer::color);
}

TilemapRenderer::~TilemapRenderer() {
    if (m_grid) m_grid->removeListener(this);
}

// Null detaches and leaves the cache empty; the grid already in use returns early without a
// refill.
void TilemapRenderer::setGrid(TileGrid* grid) {
    if (grid == m_grid) return;
    if (m_grid) m_grid->removeListener(this);
    m_grid = grid;
    if (m_grid) m_grid->addListener(this);
    refill();
}

// Remembers the atlas's answer for each asset, a null one too, so a refill asks once per asset and
// not once per tile.
const Sprite* TilemapRenderer::spriteOf(const TileAsset* asset) {
    if (!asset || asset->sprite.empty()) return nullptr;
    auto it = m_sprites.find(asset);
    if (it != m_sprites.end()) return it->second;
    const Sprite* s = SpriteAtlas::shared().get(asset->sprite);
    m_sprites.emplace(asset, s);
    return s;
}

void TilemapRenderer::refill() {
    m_cache.clear();
    // Set before the return below; otherwise draw would see a tint change on every call while
    // there is no grid.
    m_builtColor = color;
    if (!m_grid) return;
    Cell min = m_grid->chunkMin(), count = m_grid->chunkCount();
    for (int cy = min.y; cy < min.y + count.y; ++cy)
        for (int cx = min.x; cx < min.x + count.x; ++cx) {
            const TileChunk* ch = m_grid->chunk({cx, cy});
            if (!ch || ch->count == 0) continue;
            // Tiles lie row by row: i = kTileChunkSize + 2 is x 2, y 1 of the chunk. Cells are
            // passed on as grid coordinates, so the two chunk sizes need not match.
            for (int i = 0; i < kTileChunkSize * kTileChunkSize; ++i)
                if (ch->tiles[size_t(i)])
                    m_cache.setTile(cx * kTileChunkSize + i % kTileChunkSize,
                                    cy * kTileChunkSize + i / kTileChunkSize, spriteOf(ch->tiles[size_t(i)]),
                                    color);
        }
}

// A removed tile arrives as a null after, which spriteOf turns into a null sprite that clears the
// cell.
void TilemapRenderer::tileChanged(Cell cell, const TileAsset*, const TileAsset* after) {
    m_cache.setTile(cell.x, cell.y, spriteOf(after), color);
}

void TilemapRenderer::gridDestroyed() {
    m_grid = nullptr;
    m_cache.clear();
}

void TilemapRenderer::draw(DrawList& list, Vec2 viewMin, Vec2 viewMax) {
    // A renderer placed by scene data draws the grid of the tile map on its own object.
    if (!m_grid)
        if (auto* map = gameObject().getComponent<Tilemap>()) setGrid(&map->grid());
    if (!(color == m_builtColor)) refill();  // a tint change repaints every cell
    Vec3 p = transform().position(), s = transform().lossyScale();
    // Costs nothing while the object rests; a move or a change of scale makes all chunks dirty.
    m_cache.setPlacement({p.x, p.y}, {s.x, s.y});
    m_cache.draw(list, {sortingOrder, p.z, sequence(), SpriteAtlas::shared().texture()}, viewMin, viewMax);
}

}  // namespace bc
