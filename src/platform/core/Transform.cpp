/*
 * Stores each object's pose relative to its parent and composes world values by walking up the
 * parent chain on read. Setters of world values convert to local ones through the parent first.
 * Setters finish with changed, which carries the notification down the subtree.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace bc {

void Transform::setLocalPosition(Vec3 p) {
    m_localPosition = p;
    changed();
}

Vec3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    return m_parent->transform().transformPoint(m_localPosition);
}

void Transform::setPosition(Vec3 p) {
    m_localPosition = m_parent ? m_parent->transform().inverseTransformPoint(p) : p;
    changed();
}

void Transform::setLocalRotation(Quat q) {
    m_localRotation = q.normalized();
    changed();
}

Quat Transform::rotation() const {
    if (!m_parent) return m_localRotation;
    return m_parent->transform().rotation() * m_localRotation;
}

void Transform::setRotation(Quat q) {
    // Solves parent * local = q for local, so rotation() gives q back.
    m_localRotation =
        m_parent ? (m_parent->transform().rotation().inverse() * q).normalized() : q.normalized();
    changed();
}

void Transform::setLocalScale(Vec3 s) {
    m_localScale = s;
    changed();
}

Vec3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    return Vec3::scale(m_parent->transform().lossyScale(), m_localScale);
}

void Transform::translate(Vec3 delta, bool selfSpace) {
    // Rotation alone is applied, so the distance moved ignores the object's scale.
    Vec3 d = selfSpace ? rotation() * delta : delta;
    setPosition(position() + d);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move. With no rotation, position (10,0,0) and scale 2, local
    // (1,0,0) becomes (12,0,0).
    return position() + rotation() * Vec3::scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 d = rotation().inverse() * (world - position());
    Vec3 s = lossyScale();
    // An axis with zero scale has no inverse; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

Transform* Transform::parent() const {
    return m_parent ? &m_parent->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    GameObject* np = parent ? &parent->gameObject() : nullptr;
    if (np == m_parent) return;
    // Refuse cycles: an object cannot become its own descendant.
    for (Transform* t = parent; t; t = t->parent())
        if (t == this) return;
    // The world pose must be read before the links change, because it is composed through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (m_parent) m_parent->transform().detachChild(m_object);
    m_parent = np;
    if (np) np->transform().m_children.push_back(m_object);
    if (worldPositionStays) {
        m_localPosition = np ? np->transform().inverseTransformPoint(wp) : wp;
        m_localRotation = np ? (np->transform().rotation().inverse() * wr).normalized() : wr;
        // Local scale is the world scale divided by the new parent's: world 2 under a parent of 4
        // gives 0.5.
        Vec3 ps = np ? np->transform().lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        m_localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    m_object->parentChanged();
    changed();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= int(m_children.size())) return nullptr;
    return &m_children[size_t(index)]->transform();
}

// Empty and "." segments are skipped, so "a//b" equals "a/b" and an empty path returns this
// transform. The first child with a matching name is followed without backtracking: a second "a"
// is not tried when the first lacks "b".
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        for (GameObject* c : cur->m_children)
            if (c->name() == name) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!m_parent) return 0;
    auto& v = m_parent->transform().m_children;
    return int(std::find(v.begin(), v.end(), m_object) - v.begin());
}

// Clears the parent's side of the link only; the caller must update the child's m_parent.
void Transform::detachChild(GameObject* c) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), c), m_children.end());
}

void Transform::changed() {
    m_object->notifyTransformChanged();
    // This walks m_children in place, so listeners must not add or remove children here meanwhile.
    for (GameObject* c : m_children) c->transform().changed();
}

}  // namespace bc
