#pragma once
#include <memory>

#include "platform/physics/Collider2D.hpp"

namespace bc {

class TileGridCollider;

// Makes the solid cells of the Tilemap on the same object collide; hits report this object's layer
// and tag (a one-way platform grid carries the tag "Through").
class TilemapCollider2D : public Collider2D {
  public:
    TilemapCollider2D();
    TilemapCollider2D(const TilemapCollider2D& o);
    ~TilemapCollider2D() override;

    TileGridCollider* gridCollider() const { return m_grid.get(); }
    void apply() override;

  protected:
    ColliderDef shapeDef() const override { return {}; }
    void build() override;
    void unbuild() override;

  private:
    PhysicsService* m_physics = nullptr;
    std::unique_ptr<TileGridCollider> m_grid;
    int m_appliedLayer = -1;
};

}  // namespace bc
