#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/physics/Bounds2D.hpp"
#include "platform/physics/Collider.hpp"

namespace bc {

class PhysicsService;

// Base of the collider components. The shape sits on the body its object shares with its other
// physics components; the object's layer and tag are what hits report. Fields written directly
// reach the shape at the next physics step; the setters apply at once.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset;

    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), isTrigger(o.isTrigger), offset(o.offset) {}
    ~Collider2D() override;

    // Null while the component or its object is inactive... or before its creation.
    Collider* collider() const { return m_collider; }
    // World-space bounds of the shape (as last applied).
    Bounds2D bounds() const;
    void setTrigger(bool on);
    void setOffset(Vec2 o);
    // The component a query hit or contact leads back to.
    static Collider2D* of(const Collider* c) { return c ? static_cast<Collider2D*>(c->userData()) : nullptr; }

    // Pushes the fields (and the object's scale) into the shape; cheap when nothing changed.
    virtual void apply();

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onTransformChanged() override;
    void onLayerChanged() override;

  protected:
    // The shape's settings from the fields, before scale.
    virtual ColliderDef shapeDef() const = 0;
    virtual void build();
    virtual void unbuild();
    PhysicsService* service() const { return m_service; }
    Collider* m_collider = nullptr;

  private:
    void applyShape(const ColliderDef& def);
    PhysicsService* m_service = nullptr;
    int m_appliedLayer = -1;
};

}  // namespace bc
