#pragma once
#include <memory>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/physics/Collider.hpp"

class b2Body;

namespace bc {

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    // Radians, counter-clockwise.
    float angle = 0;
    // Authored, not derived from the shapes' areas.
    float mass = 1;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool enabled = true;
    void* userData = nullptr;
};

// A rigid body and its colliders. Position writes teleport it at once, so queries made right after
// see the new place.
class PhysicsBody {
  public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    BodyType type() const;
    void setType(BodyType type);

    float mass() const { return m_mass; }
    // Non-positive masses fall back to 1 with a log line.
    void setMass(float mass);
    float gravityScale() const;
    void setGravityScale(float s);
    bool fixedRotation() const;
    void setFixedRotation(bool on);
    void setDamping(float linear, float angular);

    Vec2 position() const;
    void setPosition(Vec2 p);
    float angle() const;
    void setAngle(float radians);
    void setTransform(Vec2 p, float radians);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float w);
    // Applied over the next step and then cleared: the velocity changes by force x step / mass.
    // Only dynamic bodies respond, as in Box2D.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    // Box2D moves a body at most 2 units per step: speeds above 100 units/s are cut to that.

    bool enabled() const { return m_enabled; }
    // A disabled body and its colliders leave contacts and queries.
    void setEnabled(bool on);

    Collider* createCollider(const ColliderDef& def);
    void destroyCollider(Collider* collider);
    const std::vector<std::unique_ptr<Collider>>& colliders() const { return m_colliders; }

    void* userData() const { return m_userData; }
    void setUserData(void* p) { m_userData = p; }
    PhysicsWorld& world() const { return *m_world; }
    b2Body* box2d() const { return m_body; }

  private:
    friend class PhysicsWorld;
    friend class Collider;
    PhysicsBody(PhysicsWorld& world, const BodyDef& def);

    // Box2D derives mass from areas; ours is authored, so rescale Box2D's mass data to it.
    void applyMass();
    void syncProxies();
    // A parked body is out of Box2D's broad phase and solver but for its transform (see
    // PhysicsWorld::parkLoneKinematicBodies); our queries and colliders see it as ever.
    void setParked(bool on);

    PhysicsWorld* m_world;
    b2Body* m_body;
    float m_mass;
    bool m_enabled;
    bool m_parked = false;
    void* m_userData;
    std::vector<std::unique_ptr<Collider>> m_colliders;
};

}  // namespace bc
