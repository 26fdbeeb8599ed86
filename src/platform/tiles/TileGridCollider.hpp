#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.hpp"
#include "platform/physics/GridShape.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tiles/TileGrid.hpp"

class b2Body;
class b2Fixture;
class b2PolygonShape;

namespace bc {

// The solid cells of a grid as static Box2D shapes, one body per 16 x 16 chunk so that a changed tile
// touches one small body (Box2D removes a fixture in time linear in its body's fixtures). Queries
// walk the grid itself, so they follow every set-tile at once and answer as Box2D would; the Box2D
// shapes of changed cells are rebuilt before the next step or Box2D query.
class TileGridCollider : public GridShape, public TileGridListener {
  public:
    // The def's layer, tag, trigger, enabled, friction and user data apply; its shape is the grid.
    TileGridCollider(PhysicsWorld& world, TileGrid& grid, const ColliderDef& def = {});
    ~TileGridCollider() override;
    TileGridCollider(const TileGridCollider&) = delete;
    TileGridCollider& operator=(const TileGridCollider&) = delete;

    Collider& collider() { return *m_collider; }
    const TileGrid* grid() const { return m_grid; }
    // Chunks holding at least one Box2D shape (after the last sync).
    int chunkBodyCount() const;

    bool raycast(Vec2 origin, Vec2 direction, float length, float& distance, Vec2& normal) const override;
    // The general cell walk behind raycast, without its shortcuts: what they must agree with.
    bool walk(Vec2 origin, Vec2 direction, float length, float& distance, Vec2& normal) const;
    bool overlapPoint(Vec2 p) const override;
    RayStart raycastFrom(Vec2 origin, Vec2 direction, float length, float& distance,
                         Vec2& normal) const override;
    bool overlapCircle(Vec2 center, float radius) const override;
    void colliderChanged(const Collider& collider) override;
    void syncShapes() override;
    void keepEveryCell() override;

    void tileChanged(Cell cell, const TileAsset* before, const TileAsset* after) override;
    void gridDestroyed() override;

  private:
    struct ChunkBody {
        b2Body* body = nullptr;
        std::array<b2Fixture*, kTileChunkSize * kTileChunkSize> fixtures{};
        // The tile each fixture was built for.
        std::array<const TileAsset*, kTileChunkSize * kTileChunkSize> built{};
        std::array<bool, kTileChunkSize * kTileChunkSize> dirtyMark{};
        std::vector<uint16_t> dirty;
    };
    struct Slope;

    static uint64_t key(Cell chunk) { return (uint64_t(uint32_t(chunk.x)) << 32) | uint32_t(chunk.y); }
    void markDirty(Cell c);
    void syncCell(ChunkBody& ch, Cell c);
    // Full, with full cells on all eight sides.
    bool buried(Cell c) const;
    void wakeAround(Cell c);
    // Null when the asset's slope leaves no area.
    const b2PolygonShape* slopeOf(const TileAsset* tile) const;
    const b2PolygonShape* slopeAt(Cell c) const;
    bool cellHit(Cell c, Vec2 origin, Vec2 direction, float length, float tEnter, Vec2 entryNormal, float& t,
                 Vec2& n) const;
    bool cellContains(Cell c, Vec2 p) const;
    // The general point test over the cells whose boundary holds p, kept out of overlapPoint's fast path.
    bool overlapPointNearEdges(Vec2 p) const;
    bool inChunkRect(Vec2 lo, Vec2 hi) const;
    // Whether the box touches the cells that ever held a tile (nothing lies outside them).
    bool inTileBounds(Vec2 lo, Vec2 hi) const;
    // Close enough to the grid's box for whole cell numbers in floats.
    bool nearCells(Vec2 p) const;
    void measure();
    void detach();

    PhysicsWorld* m_world;
    TileGrid* m_grid;
    Collider* m_collider;
    std::unordered_map<uint64_t, ChunkBody> m_chunks;
    std::vector<Cell> m_dirtyChunks;
    mutable std::unordered_map<const TileAsset*, std::unique_ptr<Slope>> m_slopes;
    bool m_everyCell = false;
};

}  // namespace bc
