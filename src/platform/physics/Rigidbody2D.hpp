#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"

namespace bc {

class PhysicsBody;
class PhysicsService;

enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: the velocity changes by force x step / mass over the next step. Impulse: by impulse / mass now.
enum class ForceMode2D : int { Force = 0, Impulse = 1 };

// Makes the object's body dynamic, kinematic or static and gives it mass and gravity scale. A step
// writes dynamic bodies back to their objects; writing the object's position moves the body at once.
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void setKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    void setMass(float m);
    void setGravityScale(float s);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    Vec2 position() const;

    // Null before creation and after destruction.
    PhysicsBody* body() const { return m_body; }

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onTransformChanged() override;

  private:
    void applySettings();
    void release();
    PhysicsService* m_service = nullptr;
    PhysicsBody* m_body = nullptr;
};

}  // namespace bc
