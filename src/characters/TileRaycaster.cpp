#include "characters/TileRaycaster.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/tiles/TileGridCollider.hpp"
#include "platform/tiles/TilemapCollider2D.hpp"

namespace {

enum class Walk { Miss, Hit, Ask };

// An axis-aligned ray through empty and full cells, from an origin outside every tile: the
// first full cell's face is the hit. Slopes and rays along a grid line are left to the grid's own
// walk (Ask), which knows their shapes and touching rules.
Walk axisWalk(const bc::TileGrid& cells, bc::Vec2 o, bc::Vec2 d, float length, float& dist,
              bc::Vec2& normal) {
    const bool alongX = d.y == 0;
    const float along = alongX ? o.x : o.y, across = alongX ? o.y : o.x;
    if (std::floor(across) == across) return Walk::Ask;
    const int fixed = int(std::floor(across));
    const int dir = int(alongX ? d.x : d.y);
    const bc::Cell lo = cells.boundsOrigin(), n = cells.boundsSize();
    const int first = alongX ? lo.x : lo.y, last = first + (alongX ? n.x : n.y) - 1;
    auto shape = [&](int k) { return cells.shapeAt(alongX ? bc::Cell{k, fixed} : bc::Cell{fixed, k}); };
    const int start = int(std::floor(along));
    if (shape(start) != bc::TileShape::None) return Walk::Ask;
    for (int k = start + dir; dir > 0 ? k <= last : k >= first; k += dir) {
        const float t = dir > 0 ? float(k) - along : along - float(k + 1);
        if (t > length) return Walk::Miss;
        const bc::TileShape s = shape(k);
        if (s == bc::TileShape::None) continue;
        if (s != bc::TileShape::Full) return Walk::Ask;
        dist = t;
        normal = alongX ? bc::Vec2(float(-dir), 0) : bc::Vec2(0, float(-dir));
        return Walk::Hit;
    }
    return Walk::Miss;
}

}  // namespace

TileRaycaster& TileRaycaster::of(bc::World& world) {
    return world.service<TileRaycaster>();
}

TileRaycaster::MaskEntry& TileRaycaster::entry(bc::World& world, bc::LayerMask mask) {
    if (m_frame != world.time().frameCount) {
        // Colliders come and go between frames; within one, a new one waits for the next.
        m_frame = world.time().frameCount;
        m_entries.clear();
        m_physics = &bc::PhysicsService::of(world).world();
    }
    for (MaskEntry& e : m_entries)
        if (e.mask == mask.value) return e;
    MaskEntry e;
    e.mask = mask.value;
    e.onlyGrids = true;
    for (bc::Collider2D* c : world.findAll<bc::Collider2D>()) {
        const bc::Collider* shape = c->collider();
        if (!shape || !shape->active() || !mask.contains(shape->layer())) continue;
        if (auto* grid = dynamic_cast<bc::TilemapCollider2D*>(c)) {
            if (!grid->gridCollider()) continue;
            e.grids.push_back({grid});
            measure(e.grids.back(), *grid->gridCollider()->grid());
        } else
            e.onlyGrids = false;
    }
    m_entries.push_back(std::move(e));
    return m_entries.back();
}

void TileRaycaster::measure(Grid& g, const bc::TileGrid& cells) {
    const bc::Cell lo = cells.boundsOrigin(), n = cells.boundsSize();
    g.min = bc::TileGrid::cellToWorld(lo);
    g.max = bc::TileGrid::cellToWorld(lo + n);
    g.version = cells.version();
}

bc::RaycastHit TileRaycaster::raycast(bc::World& world, bc::Vec2 origin, bc::Vec2 direction, float length,
                                      bc::LayerMask mask) {
    MaskEntry& e = entry(world, mask);
    if (!e.onlyGrids) return m_physics->raycast(origin, direction, length, mask);
    // The movers cast along the axes: their directions are unit vectors already.
    const bc::Vec2 d = direction.sqrLength() == 1 ? direction : direction.normalized();
    const bc::Vec2 end = origin + d * length;
    const bc::Vec2 lo{std::min(origin.x, end.x), std::min(origin.y, end.y)};
    const bc::Vec2 hi{std::max(origin.x, end.x), std::max(origin.y, end.y)};
    const bool offEdges = std::floor(origin.x) != origin.x && std::floor(origin.y) != origin.y;
    bc::TileGridCollider* near[8];
    int count = 0;
    for (Grid& g : e.grids) {
        const bc::TilemapCollider2D* owner = g.owner.get();
        bc::TileGridCollider* grid = owner ? owner->gridCollider() : nullptr;
        if (!grid || !grid->collider().active()) continue;
        // Tiles painted since the box was measured may lie outside it.
        if (grid->grid()->version() != g.version) measure(g, *grid->grid());
        if (hi.x < g.min.x || lo.x > g.max.x || hi.y < g.min.y || lo.y > g.max.y) continue;
        // As the physics world answers: a grid holding the origin is hit at distance 0. Inside a
        // cell (off its edges, which count as inside) the cell's shape says it, but for slopes.
        const bc::TileShape shape =
            offEdges ? grid->grid()->shapeAt(bc::cellAt(origin)) : bc::TileShape::Slope;
        if (shape == bc::TileShape::Full) return {&grid->collider(), origin, -d, 0};
        if (shape != bc::TileShape::None && grid->overlapPoint(origin))
            return {&grid->collider(), origin, -d, 0};
        if (count == 8) return m_physics->raycast(origin, direction, length, mask);
        near[count++] = grid;
    }
    bc::RaycastHit best;
    float maxDist = length;
    for (int i = 0; i < count; ++i) {
        float dist;
        bc::Vec2 n;
        const Walk w =
            (d.x == 0 || d.y == 0) ? axisWalk(*near[i]->grid(), origin, d, maxDist, dist, n) : Walk::Ask;
        if (w == Walk::Hit || (w == Walk::Ask && near[i]->raycast(origin, d, maxDist, dist, n))) {
            best = {&near[i]->collider(), origin + d * dist, n, dist};
            maxDist = dist;
        }
    }
    return best;
}
