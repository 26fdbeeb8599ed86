/*
 * Keeps edge tiles in step with the source grids by listening to them. onCreated subscribes to
 * each source and draws everything once; from then on tileChanged redraws only the cells a change
 * can affect. m_grids lists the subscriptions and is emptied by detach, so onDestroyed and the
 * destructor can both call it.
 */
#include "cave/CaveEdges.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/tiles/TileAssetField.hpp"

BC_COMPONENT(CaveEdges) {
    t.field("sources", &CaveEdges::sources).field("edgeTiles", &CaveEdges::edgeTiles);
}

CaveEdges::~CaveEdges() {
    detach();
}

void CaveEdges::onCreated() {
    m_overlay = gameObject().getComponent<bc::Tilemap>();
    for (auto& s : sources)
        if (bc::Tilemap* m = s.get()) {
            m->grid().addListener(this);
            m_grids.push_back(&m->grid());
        }
    refreshAll();
}

void CaveEdges::onDestroyed() {
    detach();
}

void CaveEdges::detach() {
    for (bc::TileGrid* g : m_grids) g->removeListener(this);
    m_grids.clear();
}

void CaveEdges::gridDestroyed() {
    m_grids.clear();
}

// A tile in any one source is enough, so no edge appears where two sources meet.
bool CaveEdges::solid(bc::Cell c) const {
    for (bc::TileGrid* g : m_grids)
        if (g->hasTile(c)) return true;
    return false;
}

void CaveEdges::refresh(bc::Cell c) {
    if (!m_overlay) return;
    const bc::TileAsset* edge = nullptr;
    if (solid(c)) {
        // Each empty neighbour adds its bit: open above and to the right gives 1 + 8 = 9.
        const int open = (solid({c.x, c.y + 1}) ? 0 : 1) | (solid({c.x, c.y - 1}) ? 0 : 2) |
                         (solid({c.x - 1, c.y}) ? 0 : 4) | (solid({c.x + 1, c.y}) ? 0 : 8);
        // With a shorter list, masks past its end get no edge.
        if (open < int(edgeTiles.size())) edge = edgeTiles[size_t(open)];
    }
    if (m_overlay->getTile(c) != edge) m_overlay->setTile(c, edge);
}

void CaveEdges::tileChanged(bc::Cell cell, const bc::TileAsset* before, const bc::TileAsset* after) {
    // Only a change between solid and empty moves an edge.
    if ((before == nullptr) == (after == nullptr)) return;
    refresh(cell);
    // The neighbours' masks include this cell, so they change with it.
    refresh({cell.x, cell.y + 1});
    refresh({cell.x, cell.y - 1});
    refresh({cell.x - 1, cell.y});
    refresh({cell.x + 1, cell.y});
}

void CaveEdges::refreshAll() {
    for (bc::TileGrid* g : m_grids) {
        const bc::Cell o = g->boundsOrigin(), s = g->boundsSize();
        // Goes one cell beyond the bounds on each side: origin 0 and size 3 cover -1 to 3.
        for (int x = o.x - 1; x <= o.x + s.x; ++x)
            for (int y = o.y - 1; y <= o.y + s.y; ++y) refresh({x, y});
    }
}
