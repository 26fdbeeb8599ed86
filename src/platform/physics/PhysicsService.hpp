#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Quat.hpp"
#include "platform/core/WorldService.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace bc {

class Collider2D;
class GameObject;

// The scene's physics: one PhysicsWorld stepped in the engine's physics step, and the one body each
// object with physics components shares (static until a Rigidbody2D says otherwise). Layer names
// come from the project settings; gravity and the collision matrix from its "physics" section:
//   "physics": {"gravity": [0, -9.81], "collisionMatrix": {"Bomb": ["Ground"], "Pickup": ["Ground"]}}
// A layer listed in the matrix collides with exactly the layers in its list (both ways; a later
// entry wins for a pair named twice); unlisted layers collide with everything.
class PhysicsService : public WorldService {
  public:
    PhysicsService();
    static PhysicsService& of(World& w);

    PhysicsWorld& world() { return m_world; }
    void onPhysicsStep(World& w, float step) override;

    // Counted: the body goes when its last user releases it.
    PhysicsBody* acquireBody(GameObject& obj);
    void releaseBody(GameObject& obj);
    PhysicsBody* findBody(const GameObject& obj) const;
    // Moves the object's body to where its transform says (position writes teleport at once).
    void syncBodyFromTransform(GameObject& obj);
    // The same for a caller that holds the object's body.
    void syncBodyFromTransform(GameObject& obj, PhysicsBody& body);
    // An object's activation changed: its body leaves or rejoins physics.
    void syncBodyActive(GameObject& obj);
    bool writingBack() const { return m_writingBack; }

    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c);

  private:
    struct Entry {
        PhysicsBody* body = nullptr;
        int users = 0;
        // The body angle and object rotation of the last write-back that left the rotation as it
        // was: while both stay, so does that answer (a body that never turns costs no trigonometry).
        uint32_t settledAngle = 0;
        Quat settledRotation{0, 0, 0, 0};
    };
    void loadSettings();
    void dispatch(Collider& self, Collider& other);

    PhysicsWorld m_world;
    std::unordered_map<const GameObject*, Entry> m_bodies;
    std::vector<Collider2D*> m_colliders;
    World* m_current = nullptr;
    bool m_writingBack = false;
};

}  // namespace bc
