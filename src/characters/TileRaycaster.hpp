#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/WorldService.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace bc {
class PhysicsWorld;
class TilemapCollider2D;
class TileGrid;
}  // namespace bc

// The movers' rays. Characters collide with the level's tile grids, which answer rays by walking
// their cells; the physics world's general query also walks Box2D's tree of every box and circle
// (the characters themselves among them), which costs most of a mover's time. So, for a mask that
// no box or circle collider is on this frame, rays go to the grids alone: the same answer, cheaper.
class TileRaycaster : public bc::WorldService {
  public:
    static TileRaycaster& of(bc::World& world);

    bc::RaycastHit raycast(bc::World& world, bc::Vec2 origin, bc::Vec2 direction, float length,
                           bc::LayerMask mask);

  private:
    struct Grid {
        bc::Ref<bc::TilemapCollider2D> owner;
        // Every cell that ever held a tile lies in here; rays that miss the box skip the grid.
        bc::Vec2 min, max;
        uint32_t version = 0;
    };
    struct MaskEntry {
        uint32_t mask = 0;
        bool onlyGrids = false;
        std::vector<Grid> grids;
    };
    MaskEntry& entry(bc::World& world, bc::LayerMask mask);
    static void measure(Grid& g, const bc::TileGrid& cells);

    uint64_t m_frame = ~0ull;
    std::vector<MaskEntry> m_entries;
    bc::PhysicsWorld* m_physics = nullptr;
};
