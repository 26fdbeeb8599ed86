#pragma once

namespace bc {

class Collider2D;
class GameObject;

// The other side of a new solid contact.
struct Collision2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
};

// Components that want to hear when their object's colliders begin touching another solid collider
// derive from this as well; triggers make no calls.
class CollisionListener {
  public:
    virtual ~CollisionListener() = default;
    virtual void onCollisionEnter2D(const Collision2D& collision) = 0;
};

}  // namespace bc
