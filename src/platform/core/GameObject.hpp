#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/ComponentCast.hpp"
#include "platform/core/Tracked.hpp"
#include "platform/core/Transform.hpp"

namespace bc {

class World;

// A scene object: name, tag, layer, active flag, transform and components. Objects belong to a
// World (a running game) or, as templates, to no world: templates get no lifecycle calls.
class GameObject : public Tracked {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t) { m_tag = std::move(t); }
    bool compareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    // Tells the object's components at once: physics queries go by the layer a shape is counted on.
    void setLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    World* world() const { return m_world; }
    bool isTemplate() const { return m_world == nullptr; }
    // Destroy was called; the object is still readable until the end of the frame.
    bool destroyPending() const { return m_destroyPending; }

    // Adds a component; in a world and active, its created call runs before this returns.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth first; inactive children only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && !isTemplate()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (GameObject* c : m_transform.children())
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->m_transform.parent() ? &o->m_transform.parent()->gameObject() : nullptr)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Components that want to hear about every change of this object's world transform.
    void addTransformListener(Component* c);
    void removeTransformListener(Component* c);

  private:
    friend class World;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy && !isTemplate()) return;
        for (auto& c : m_components)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        for (GameObject* c : m_transform.children()) c->collectInChildren<T>(out, includeInactive);
    }
    void notifyTransformChanged();
    void parentChanged();
    void refreshActiveInHierarchy();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    bool m_persistent = false;
    World* m_world = nullptr;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<Component*> m_transformListeners;
};

}  // namespace bc
