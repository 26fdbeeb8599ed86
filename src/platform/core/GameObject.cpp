/*
 * Keeps an object's layer, active flags, components and transform listeners in step. When the
 * object is in a world, activation changes and new components are passed on to that world;
 * otherwise the flags are recomputed here, down through the children.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/World.hpp"

namespace bc {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    m_components.clear();
}

void GameObject::setLayer(int layer) {
    if (m_layer == layer) return;
    m_layer = layer;
    if (!m_world) return;
    // By index: a handler may add components.
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->onLayerChanged();
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (m_world) {
        m_world->activationChanged(*this);
    } else {
        refreshActiveInHierarchy();
    }
}

void GameObject::refreshActiveInHierarchy() {
    Transform* p = m_transform.parent();
    // A root counts as having an active parent. The parent's stored flag is read, so refreshing
    // must go from the top down.
    bool parentActive = p ? p->gameObject().m_activeInHierarchy : true;
    m_activeInHierarchy = m_activeSelf && parentActive;
    for (GameObject* c : m_transform.children()) c->refreshActiveInHierarchy();
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The component has its owner and its place in the list before the world is told, since its
    // created call may run inside that call and use both.
    raw->m_object = this;
    m_components.push_back(std::move(c));
    if (m_world) m_world->componentAdded(raw);
    return raw;
}

void GameObject::addTransformListener(Component* c) {
    // Adding a listener twice has no effect, so it hears each change once.
    if (std::find(m_transformListeners.begin(), m_transformListeners.end(), c) == m_transformListeners.end())
        m_transformListeners.push_back(c);
}

void GameObject::removeTransformListener(Component* c) {
    m_transformListeners.erase(std::remove(m_transformListeners.begin(), m_transformListeners.end(), c),
                               m_transformListeners.end());
}

void GameObject::notifyTransformChanged() {
    // By index, because a listener added during a call may reallocate the vector; it is then
    // called in the same pass.
    for (size_t i = 0; i < m_transformListeners.size(); ++i) m_transformListeners[i]->onTransformChanged();
}

void GameObject::parentChanged() {
    if (m_world) {
        m_world->activationChanged(*this);
    } else {
        refreshActiveInHierarchy();
    }
}

}  // namespace bc
