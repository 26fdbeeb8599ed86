#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"

namespace bc {

class GameObject;

// Position, rotation and scale of an object, local to its parent. World values are composed on
// read (hierarchies are shallow here). Every change notifies the listeners of the object and of its
// descendants, so physics bodies follow positions written by game code at once.
class Transform {
  public:
    explicit Transform(GameObject& owner) : m_object(&owner) {}

    GameObject& gameObject() const { return *m_object; }

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p);
    Vec3 position() const;
    void setPosition(Vec3 p);

    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(Quat q);
    Quat rotation() const;
    void setRotation(Quat q);
    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s);
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    // Moves by delta expressed in this object's own axes (selfSpace) or in world axes.
    void translate(Vec3 delta, bool selfSpace = true);
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(m_children.size()); }
    Transform* child(int index) const;
    const std::vector<GameObject*>& children() const { return m_children; }
    // Direct child by name, or a path "a/b/c" of names.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

  private:
    friend class GameObject;
    friend class World;
    void changed();
    void detachChild(GameObject* c);

    GameObject* m_object;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale{1, 1, 1};
};

}  // namespace bc
