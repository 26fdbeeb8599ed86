#include "platform/tiles/TileGridCollider.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace bc {

struct TileGridCollider::Slope {
    b2PolygonShape shape;
    bool valid = false;
};

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
const b2Transform kIdentity(b2Vec2(0, 0), b2Rot(0));

// For values known to fit an int: cheaper than std::floor, which baseline x86-64 builds emulate.
inline int floorToInt(float v) {
    const int i = int(v);
    return float(i) > v ? i - 1 : i;
}

enum class Walk { Miss, Hit, Ask };

// Past this many cells from the grid's box floats no longer hold whole cell numbers.
constexpr float kNearCells = 16777216.f;

// The steps of an axis-aligned ray along row or column `fixed` past its origin's cell `start`, which
// is known to be empty: the first full cell's face is the hit. Slopes send the ray to the general
// walk (Ask), which knows their shapes. The distances are the walk's own: cell edge minus origin,
// times a unit direction.
Walk axisSteps(const TileGrid& cells, bool alongX, int dir, float along, int fixed, int start, float length,
               float& dist, Vec2& normal) {
    const Cell lo = cells.boundsOrigin(), n = cells.boundsSize();
    const int first = alongX ? lo.x : lo.y, last = first + (alongX ? n.x : n.y) - 1;
    // Successive cells share a chunk 15 times in 16: look it up only when the walk leaves it.
    int chunkAt = INT32_MIN;
    const TileChunk* chunk = nullptr;
    auto shape = [&](int k) {
        const Cell c = alongX ? Cell{k, fixed} : Cell{fixed, k};
        if ((k >> 4) != chunkAt) {
            chunkAt = k >> 4;
            chunk = cells.chunk(TileGrid::chunkOf(c));
        }
        return chunk ? chunk->shapes[size_t(TileGrid::indexInChunk(c))] : TileShape::None;
    };
    // Cells before the bounds are empty: a far origin need not step through them.
    const int from = dir > 0 ? std::max(start + 1, first) : std::min(start - 1, last);
    for (int k = from; dir > 0 ? k <= last : k >= first; k += dir) {
        const float t = dir > 0 ? float(k) - along : along - float(k + 1);
        if (t > length) return Walk::Miss;
        const TileShape s = shape(k);
        if (s == TileShape::None) continue;
        if (s != TileShape::Full) return Walk::Ask;
        dist = t;
        normal = alongX ? Vec2(float(-dir), 0) : Vec2(0, float(-dir));
        return Walk::Hit;
    }
    return Walk::Miss;
}

// An axis-aligned ray from an origin outside the grid's tiles. Rays along a grid line and origins in a
// non-empty cell go to the general walk (Ask), which knows the touching rules.
Walk axisWalk(const TileGrid& cells, Vec2 o, Vec2 d, float length, float& dist, Vec2& normal) {
    const bool alongX = d.y == 0;
    const float along = alongX ? o.x : o.y, across = alongX ? o.y : o.x;
    const int fixed = floorToInt(across);
    if (float(fixed) == across) return Walk::Ask;
    const int start = floorToInt(along);
    if (cells.shapeAt(alongX ? Cell{start, fixed} : Cell{fixed, start}) != TileShape::None) return Walk::Ask;
    return axisSteps(cells, alongX, int(alongX ? d.x : d.y), along, fixed, start, length, dist, normal);
}
}  // namespace

TileGridCollider::TileGridCollider(PhysicsWorld& world, TileGrid& grid, const ColliderDef& def)
    : m_world(&world), m_grid(&grid), m_collider(world.createGridCollider(*this, def)) {
    grid.addListener(this);
    measure();
    Cell lo = grid.chunkMin(), n = grid.chunkCount();
    for (int cy = lo.y; cy < lo.y + n.y; ++cy)
        for (int cx = lo.x; cx < lo.x + n.x; ++cx) {
            const TileChunk* ch = grid.chunk({cx, cy});
            if (!ch || ch->count == 0) continue;
            for (int i = 0; i < kTileChunkSize * kTileChunkSize; ++i)
                if (ch->tiles[size_t(i)])
                    markDirty(
                        {cx * kTileChunkSize + i % kTileChunkSize, cy * kTileChunkSize + i / kTileChunkSize});
        }
}

TileGridCollider::~TileGridCollider() {
    detach();
    m_world->destroyGridCollider(m_collider);
}

void TileGridCollider::detach() {
    for (auto& [k, ch] : m_chunks)
        if (ch.body) m_world->box2d().DestroyBody(ch.body);
    m_chunks.clear();
    m_dirtyChunks.clear();
    if (m_grid) m_grid->removeListener(this);
    m_grid = nullptr;
    measure();
}

int TileGridCollider::chunkBodyCount() const {
    int n = 0;
    for (const auto& [k, ch] : m_chunks) n += ch.body && ch.body->GetFixtureList() ? 1 : 0;
    return n;
}

void TileGridCollider::gridDestroyed() {
    if (m_grid) m_grid->removeListener(this);
    detach();
}

const b2PolygonShape* TileGridCollider::slopeOf(const TileAsset* tile) const {
    auto& s = m_slopes[tile];
    if (!s) {
        s = std::make_unique<Slope>();
        TilePolygon poly = slopePolygon(tile->leftHeight, tile->rightHeight);
        if (poly.count >= 3) {
            b2Vec2 v[5];
            for (int i = 0; i < poly.count; ++i) v[i].Set(poly.points[size_t(i)].x, poly.points[size_t(i)].y);
            s->shape.Set(v, poly.count);
            s->valid = true;
        }
    }
    return s->valid ? &s->shape : nullptr;
}

const b2PolygonShape* TileGridCollider::slopeAt(Cell c) const {
    const TileAsset* t = m_grid->getTile(c);
    return t ? slopeOf(t) : nullptr;
}

void TileGridCollider::tileChanged(Cell cell, const TileAsset*, const TileAsset* after) {
    // A change may bury or bare the cells around it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) markDirty({cell.x + dx, cell.y + dy});
    // The grid's bounds only grow, and only with a new tile.
    if (after) measure();
}

void TileGridCollider::markDirty(Cell c) {
    Cell cc = TileGrid::chunkOf(c);
    ChunkBody& ch = m_chunks[key(cc)];
    int i = TileGrid::indexInChunk(c);
    if (ch.dirtyMark[size_t(i)]) return;
    ch.dirtyMark[size_t(i)] = true;
    if (ch.dirty.empty()) m_dirtyChunks.push_back(cc);
    ch.dirty.push_back(uint16_t(i));
}

void TileGridCollider::syncShapes() {
    if (!m_grid) return;
    for (Cell cc : m_dirtyChunks) {
        ChunkBody& ch = m_chunks[key(cc)];
        for (uint16_t i : ch.dirty) {
            ch.dirtyMark[i] = false;
            syncCell(
                ch, {cc.x * kTileChunkSize + i % kTileChunkSize, cc.y * kTileChunkSize + i / kTileChunkSize});
        }
        ch.dirty.clear();
    }
    m_dirtyChunks.clear();
}

void TileGridCollider::keepEveryCell() {
    if (m_everyCell) return;
    m_everyCell = true;
    std::vector<Cell> chunks;
    for (const auto& [k, ch] : m_chunks) chunks.push_back({int32_t(uint32_t(k >> 32)), int32_t(uint32_t(k))});
    for (Cell cc : chunks)
        for (int i = 0; i < kTileChunkSize * kTileChunkSize; ++i)
            markDirty(
                {cc.x * kTileChunkSize + i % kTileChunkSize, cc.y * kTileChunkSize + i / kTileChunkSize});
}

bool TileGridCollider::buried(Cell c) const {
    if (m_everyCell) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const TileAsset* t = m_grid->getTile({c.x + dx, c.y + dy});
            if (!t || t->shape != TileShape::Full) return false;
        }
    return true;
}

void TileGridCollider::syncCell(ChunkBody& ch, Cell c) {
    const size_t i = size_t(TileGrid::indexInChunk(c));
    // Nothing reaches a full cell walled in by full cells but through them: it needs no Box2D shape,
    // and rock interiors would otherwise fill Box2D's tree, which every moving body searches.
    const TileAsset* tile = buried(c) ? nullptr : m_grid->getTile(c);
    if (tile == ch.built[i]) return;
    b2Fixture*& slot = ch.fixtures[i];
    if (slot) {
        // Box2D wakes the bodies that touched it when their contacts go.
        ch.body->DestroyFixture(slot);
        slot = nullptr;
    }
    ch.built[i] = tile;
    if (!tile) return;
    b2PolygonShape shape;
    if (tile->shape == TileShape::Full) {
        shape.SetAsBox(0.5f, 0.5f, b2Vec2(float(c.x) + 0.5f, float(c.y) + 0.5f), 0);
    } else if (tile->shape == TileShape::Slope) {
        const b2PolygonShape* local = slopeOf(tile);
        if (!local) return;
        shape = *local;
        for (int k = 0; k < shape.m_count; ++k) shape.m_vertices[k] += b2Vec2(float(c.x), float(c.y));
        shape.m_centroid += b2Vec2(float(c.x), float(c.y));
    } else {
        return;
    }
    if (!ch.body) {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.enabled = m_collider->active();
        ch.body = m_world->box2d().CreateBody(&bd);
    }
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = m_collider->friction();
    fd.restitution = m_collider->bounciness();
    fd.isSensor = m_collider->isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(m_collider);
    slot = ch.body->CreateFixture(&fd);
    wakeAround(c);
}

// A new shape under a sleeping body would get a contact that never pushes it out.
void TileGridCollider::wakeAround(Cell c) {
    struct : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } wake;
    b2AABB box;
    box.lowerBound.Set(float(c.x), float(c.y));
    box.upperBound.Set(float(c.x) + 1, float(c.y) + 1);
    m_world->box2d().QueryAABB(&wake, box);
}

void TileGridCollider::colliderChanged(const Collider& collider) {
    bool active = collider.active();
    for (auto& [k, ch] : m_chunks) {
        if (!ch.body) continue;
        ch.body->SetEnabled(active);
        for (b2Fixture* f = ch.body->GetFixtureList(); f; f = f->GetNext()) {
            f->SetSensor(collider.isTrigger());
            f->Refilter();
        }
    }
}

bool TileGridCollider::cellContains(Cell c, Vec2 p) const {
    TileShape s = m_grid->shapeAt(c);
    if (s == TileShape::Full) return true;
    if (s != TileShape::Slope) return false;
    const b2PolygonShape* poly = slopeAt(c);
    return poly && poly->TestPoint(kIdentity, b2Vec2(p.x - float(c.x), p.y - float(c.y)));
}

bool TileGridCollider::inChunkRect(Vec2 lo, Vec2 hi) const {
    Cell c = m_grid->chunkMin(), n = m_grid->chunkCount();
    if (n.x == 0) return false;
    return hi.x >= float(c.x * kTileChunkSize) && lo.x <= float((c.x + n.x) * kTileChunkSize) &&
           hi.y >= float(c.y * kTileChunkSize) && lo.y <= float((c.y + n.y) * kTileChunkSize);
}

bool TileGridCollider::nearCells(Vec2 p) const {
    const Bounds2D& b = m_cellBounds;
    return std::fabs(p.x - b.min.x) < kNearCells && std::fabs(p.y - b.min.y) < kNearCells;
}

bool TileGridCollider::inTileBounds(Vec2 lo, Vec2 hi) const {
    const Bounds2D& b = m_cellBounds;
    return hi.x >= b.min.x && lo.x <= b.max.x && hi.y >= b.min.y && lo.y <= b.max.y;
}

void TileGridCollider::measure() {
    const Cell n = m_grid ? m_grid->boundsSize() : Cell{0, 0};
    if (n.x == 0) {
        m_cellBounds = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        return;
    }
    m_cellBounds = {TileGrid::cellToWorld(m_grid->boundsOrigin()),
                    TileGrid::cellToWorld(m_grid->boundsOrigin() + n)};
}

bool TileGridCollider::overlapPoint(Vec2 p) const {
    // Also keeps far-away coordinates from overflowing the cell arithmetic.
    if (!m_grid || !inTileBounds(p, p)) return false;
    // Off the cell edges the point touches its own cell only, whose shape says it but for slopes:
    // every ray asks this of its origin, so it stays short.
    const int fx = floorToInt(p.x), fy = floorToInt(p.y);
    if (float(fx) != p.x && float(fy) != p.y) {
        const TileShape s = m_grid->shapeAt({fx, fy});
        if (s != TileShape::Slope) return s == TileShape::Full;
    }
    return overlapPointNearEdges(p);
}

bool TileGridCollider::overlapPointNearEdges(Vec2 p) const {
    int fx = int(std::floor(p.x)), fy = int(std::floor(p.y));
    // Shapes include their boundary, so a point on a cell edge also touches the cell before it.
    int x0 = float(fx) == p.x ? fx - 1 : fx;
    int y0 = float(fy) == p.y ? fy - 1 : fy;
    for (int y = y0; y <= fy; ++y)
        for (int x = x0; x <= fx; ++x)
            if (cellContains({x, y}, p)) return true;
    return false;
}

bool TileGridCollider::overlapCircle(Vec2 center, float radius) const {
    if (!m_grid || !(radius >= 0)) return false;
    if (!inChunkRect(center - Vec2{radius, radius}, center + Vec2{radius, radius})) return false;
    Cell lo = m_grid->chunkMin(), n = m_grid->chunkCount();
    int gx0 = lo.x * kTileChunkSize, gy0 = lo.y * kTileChunkSize;
    int gx1 = (lo.x + n.x) * kTileChunkSize - 1, gy1 = (lo.y + n.y) * kTileChunkSize - 1;
    int x0 = std::max(gx0, int(std::ceil(center.x - radius)) - 1);
    int x1 = std::min(gx1, int(std::floor(center.x + radius)));
    int y0 = std::max(gy0, int(std::ceil(center.y - radius)) - 1);
    int y1 = std::min(gy1, int(std::floor(center.y + radius)));
    float r2 = radius * radius;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            TileShape s = m_grid->shapeAt({x, y});
            if (s == TileShape::Full) {
                float dx = std::clamp(center.x, float(x), float(x) + 1) - center.x;
                float dy = std::clamp(center.y, float(y), float(y) + 1) - center.y;
                if (dx * dx + dy * dy <= r2) return true;
            } else if (s == TileShape::Slope) {
                const b2PolygonShape* poly = slopeAt({x, y});
                if (!poly) continue;
                b2Vec2 local(center.x - float(x), center.y - float(y));
                if (poly->TestPoint(kIdentity, local)) return true;
                b2CircleShape point;
                point.m_radius = 0;
                b2DistanceInput in;
                in.proxyA.Set(&point, 0);
                in.proxyB.Set(poly, 0);
                in.transformA = b2Transform(local, b2Rot(0));
                in.transformB = kIdentity;
                in.useRadii = false;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                if (out.distance <= radius) return true;
            }
        }
    return false;
}

bool TileGridCollider::cellHit(Cell c, Vec2 o, Vec2 d, float length, float tEnter, Vec2 entryNormal, float& t,
                               Vec2& n) const {
    TileShape s = m_grid->shapeAt(c);
    if (s == TileShape::Full) {
        t = tEnter;
        n = entryNormal;
        return true;
    }
    if (s != TileShape::Slope) return false;
    const b2PolygonShape* poly = slopeAt(c);
    if (!poly) return false;
    b2RayCastInput in;
    in.p1.Set(o.x - float(c.x), o.y - float(c.y));
    in.p2.Set(in.p1.x + d.x * length, in.p1.y + d.y * length);
    in.maxFraction = 1;
    b2RayCastOutput out;
    if (!poly->RayCast(&out, in, kIdentity, 0)) return false;
    t = out.fraction * length;
    n = {out.normal.x, out.normal.y};
    return true;
}

// The same two calls, without their dispatch: the world makes this one for every grid near a ray.
GridShape::RayStart TileGridCollider::raycastFrom(Vec2 o, Vec2 d, float length, float& distance,
                                                  Vec2& normal) const {
    // The movers' rays, in one pass: along an axis, from off every cell edge within the tiles' box.
    // The origin's cell then answers the point test, and an empty one starts the steps.
    const bool alongX = d.y == 0 && std::fabs(d.x) == 1, alongY = d.x == 0 && std::fabs(d.y) == 1;
    if (m_grid && (alongX || alongY) && inTileBounds(o, o) && nearCells(o)) {
        const int fx = floorToInt(o.x), fy = floorToInt(o.y);
        const TileShape s = m_grid->shapeAt({fx, fy});
        if (float(fx) != o.x && float(fy) != o.y && s != TileShape::Slope) {
            if (s == TileShape::Full) return RayStart::Inside;
            const Walk w = alongX
                               ? axisSteps(*m_grid, true, int(d.x), o.x, fy, fx, length, distance, normal)
                               : axisSteps(*m_grid, false, int(d.y), o.y, fx, fy, length, distance, normal);
            if (w == Walk::Ask) return walk(o, d, length, distance, normal) ? RayStart::Hit : RayStart::Miss;
            return w == Walk::Hit ? RayStart::Hit : RayStart::Miss;
        }
    }
    if (TileGridCollider::overlapPoint(o)) return RayStart::Inside;
    return TileGridCollider::raycast(o, d, length, distance, normal) ? RayStart::Hit : RayStart::Miss;
}

bool TileGridCollider::raycast(Vec2 o, Vec2 d, float length, float& distance, Vec2& normal) const {
    if (!m_grid) return false;
    // The world skips grids whose box the ray misses before asking; this walk needs cell numbers
    // that fit an int, which the general walk's clipping gives it otherwise.
    if (nearCells(o) && ((d.x == 0 && std::fabs(d.y) == 1) || (d.y == 0 && std::fabs(d.x) == 1))) {
        const Walk w = axisWalk(*m_grid, o, d, length, distance, normal);
        if (w != Walk::Ask) return w == Walk::Hit;
    }
    return walk(o, d, length, distance, normal);
}

// Walks the cells the ray crosses in order (a DDA); the first solid one holds the nearest hit.
bool TileGridCollider::walk(Vec2 o, Vec2 d, float length, float& distance, Vec2& normal) const {
    Cell lo = m_grid->chunkMin(), cnt = m_grid->chunkCount();
    if (cnt.x == 0) return false;
    const float bx0 = float(lo.x * kTileChunkSize), by0 = float(lo.y * kTileChunkSize);
    const float bx1 = float((lo.x + cnt.x) * kTileChunkSize), by1 = float((lo.y + cnt.y) * kTileChunkSize);

    // Clip to the chunk rectangle; beyond it there are no tiles.
    float t0 = 0, t1 = length;
    Vec2 n0 = -d;
    const float invX = d.x != 0 ? 1 / d.x : kInf, invY = d.y != 0 ? 1 / d.y : kInf;
    if (d.x == 0) {
        if (o.x < bx0 || o.x > bx1) return false;
    } else {
        float ta = (bx0 - o.x) * invX, tb = (bx1 - o.x) * invX;
        if (ta > tb) std::swap(ta, tb);
        if (ta > t0) {
            t0 = ta;
            n0 = {d.x > 0 ? -1.f : 1.f, 0};
        }
        t1 = std::min(t1, tb);
    }
    if (d.y == 0) {
        if (o.y < by0 || o.y > by1) return false;
    } else {
        float ta = (by0 - o.y) * invY, tb = (by1 - o.y) * invY;
        if (ta > tb) std::swap(ta, tb);
        if (ta > t0) {
            t0 = ta;
            n0 = {0, d.y > 0 ? -1.f : 1.f};
        }
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) return false;

    Vec2 p = t0 > 0 ? o + d * t0 : o;
    int cx = int(std::floor(p.x)), cy = int(std::floor(p.y));
    // Starting on a cell edge while moving back across it: the ray runs in the cell behind.
    if (d.x < 0 && float(cx) == p.x) --cx;
    if (d.y < 0 && float(cy) == p.y) --cy;
    // A ray lying on a grid line touches the cells on both sides, and Box2D counts touching.
    const bool onColumnLine = d.x == 0 && float(cx) == o.x;
    const bool onRowLine = d.y == 0 && float(cy) == o.y;
    const int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
    const int stepY = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);

    // Most cells crossed are empty and in the chunk of the cell before.
    Cell cachedChunk{INT32_MIN, INT32_MIN};
    const TileChunk* chunk = nullptr;
    auto empty = [&](Cell c) {
        Cell cc = TileGrid::chunkOf(c);
        if (!(cc == cachedChunk)) {
            cachedChunk = cc;
            chunk = m_grid->chunk(cc);
        }
        return !chunk || chunk->shapes[size_t(TileGrid::indexInChunk(c))] == TileShape::None;
    };

    float tEnter = t0;
    Vec2 nEnter = n0;
    for (;;) {
        float t;
        Vec2 n;
        bool hit = false;
        float best = kInf;
        auto test = [&](Cell c, Vec2 entry) {
            if (!empty(c) && cellHit(c, o, d, length, tEnter, entry, t, n) && t < best) {
                best = t;
                normal = n;
                hit = true;
            }
        };
        test({cx, cy}, nEnter);
        if (onColumnLine) test({cx - 1, cy}, nEnter);
        if (onRowLine) test({cx, cy - 1}, nEnter);
        if (hit && best <= t1) {
            distance = std::max(best, 0.f);
            return true;
        }
        float tx = stepX ? (float(cx + (stepX > 0 ? 1 : 0)) - o.x) * invX : kInf;
        float ty = stepY ? (float(cy + (stepY > 0 ? 1 : 0)) - o.y) * invY : kInf;
        if (tx < ty) {
            tEnter = tx;
            cx += stepX;
            nEnter = {float(-stepX), 0};
        } else if (ty < tx) {
            tEnter = ty;
            cy += stepY;
            nEnter = {0, float(-stepY)};
        } else {
            // Through a corner: the two cells beside it are touched at that point.
            tEnter = tx;
            if (tEnter > t1) return false;
            test({cx + stepX, cy}, {float(-stepX), 0});
            test({cx, cy + stepY}, {0, float(-stepY)});
            if (hit && best <= t1) {
                distance = best;
                return true;
            }
            cx += stepX;
            cy += stepY;
            nEnter = {float(-stepX), 0};
        }
        if (tEnter > t1) return false;
    }
}

}  // namespace bc
