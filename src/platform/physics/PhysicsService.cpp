/*
 * Ties game objects to the bodies of one PhysicsWorld. Components share a counted body per object,
 * found through a map keyed by the object's address. In each physics step the registered colliders
 * first push their fields into their shapes, then the world steps, and finally the poses of awake,
 * non-static bodies are copied into the transforms. Contacts come back through dispatch() while
 * the world is stepping, and a flag raised during the write-back stops poses from flowing from the
 * transforms into the bodies.
 */
#include "platform/physics/PhysicsService.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision2D.hpp"

namespace bc {

namespace {
float zDegrees(const Transform& t) {
    return t.eulerAngles().z;
}

// Compares representations, not values: 0 and -0 differ, while a NaN matches an identical NaN. A
// false mismatch only costs the caller one full angle comparison.
bool sameBits(Quat a, Quat b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

PhysicsService::PhysicsService() {
    loadSettings();
    m_world.setCollisionEnterHandler([this](Collider& self, Collider& other) { dispatch(self, other); });
}

PhysicsService& PhysicsService::of(World& w) {
    return w.service<PhysicsService>();
}

void PhysicsService::loadSettings() {
    const ProjectSettings& ps = ProjectSettings::get();
    // Names have to be in place before the collision matrix is read, because its entries are
    // resolved with indexOf().
    for (int i = 0; i < kLayerCount; ++i)
        if (!ps.layerName(i).empty()) m_world.setLayerName(i, ps.layerName(i));
    const auto& doc = ps.document();
    if (!doc.is_object() || !doc.contains("physics")) return;
    const auto& p = doc["physics"];
    if (!p.is_object()) {
        logWarn("project.json: \"physics\" is not an object, using default physics settings");
        return;
    }
    if (p.contains("gravity")) {
        const auto& g = p["gravity"];
        if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number())
            m_world.setGravity({g[0].get<float>(), g[1].get<float>()});
        else
            logWarn("project.json: physics.gravity must be [x, y], keeping the default");
    }
    if (p.contains("collisionMatrix")) {
        const auto& m = p["collisionMatrix"];
        if (!m.is_object()) {
            logWarn("project.json: physics.collisionMatrix must map layer names to lists, ignored");
            return;
        }
        for (const auto& [name, list] : m.items()) {
            int a = m_world.layers().indexOf(name);
            if (a < 0 || !list.is_array()) {
                logWarn("project.json: physics.collisionMatrix entry \"" + name +
                        "\" is not a layer with a list of layers, ignored");
                continue;
            }
            uint32_t with = 0;
            for (const auto& other : list) {
                int b = other.is_string() ? m_world.layers().indexOf(other.get<std::string>()) : -1;
                if (b < 0)
                    logWarn("project.json: physics.collisionMatrix." + name + " names unknown layer " +
                            other.dump());
                else
                    with |= 1u << b;
            }
            // Writes all 32 pairs of the row, so a layer missing from the list is switched off. A
            // list naming only layer 3 gives with = 0x8: the pair (a, 3) is turned on and the
            // other 31 pairs are turned off. An empty list turns off the whole row.
            for (int b = 0; b < kLayerCount; ++b) m_world.setLayersCollide(a, b, (with >> b) & 1u);
        }
    }
}

PhysicsBody* PhysicsService::acquireBody(GameObject& obj) {
    // The lookup inserts an entry with a null body and no users for an object seen for the first
    // time, and the null body is what triggers creation below.
    Entry& e = m_bodies[&obj];
    if (!e.body) {
        BodyDef bd;
        bd.type = BodyType::Static;
        Vec3 p = obj.transform().position();
        bd.position = {p.x, p.y};
        bd.angle = zDegrees(obj.transform()) * kPi / 180.f;
        bd.enabled = obj.activeInHierarchy();
        bd.userData = &obj;
        e.body = m_world.createBody(bd);
    }
    ++e.users;
    return e.body;
}

void PhysicsService::releaseBody(GameObject& obj) {
    auto it = m_bodies.find(&obj);
    if (it == m_bodies.end()) return;
    // Each acquireBody() must be paired with one release. The pointer handed out earlier is dead
    // once the count reaches zero, as the body is destroyed here.
    if (--it->second.users > 0) return;
    m_world.destroyBody(it->second.body);
    m_bodies.erase(it);
}

PhysicsBody* PhysicsService::findBody(const GameObject& obj) const {
    auto it = m_bodies.find(&obj);
    return it == m_bodies.end() ? nullptr : it->second.body;
}

void PhysicsService::syncBodyFromTransform(GameObject& obj) {
    // During the write-back the body is the source of the pose. Between setPosition() and
    // setEulerAngles() the transform still has its old rotation, and copying that into the body
    // would undo the turn made by the step.
    if (m_writingBack) return;
    if (PhysicsBody* b = findBody(obj)) syncBodyFromTransform(obj, *b);
}

void PhysicsService::syncBodyFromTransform(GameObject& obj, PhysicsBody& body) {
    if (m_writingBack) return;
    Vec3 p = obj.transform().position();
    body.setTransform({p.x, p.y}, zDegrees(obj.transform()) * kPi / 180.f);
}

void PhysicsService::syncBodyActive(GameObject& obj) {
    if (PhysicsBody* b = findBody(obj)) b->setEnabled(obj.activeInHierarchy());
}

void PhysicsService::addCollider(Collider2D* c) {
    // Keeps the list free of duplicates, so that apply() runs once per collider in a step.
    if (std::find(m_colliders.begin(), m_colliders.end(), c) == m_colliders.end()) m_colliders.push_back(c);
}

void PhysicsService::removeCollider(Collider2D* c) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
}

void PhysicsService::onPhysicsStep(World& w, float) {
    // Set before stepping because contact handlers run inside m_world.step(), and dispatch() needs
    // the world for its guarded calls.
    m_current = &w;
    // Fields game code wrote directly (radius, size, trigger, the object's layer) reach the shapes.
    for (Collider2D* c : m_colliders) c->apply();
    m_world.step();
    m_writingBack = true;
    for (auto& [obj, e] : m_bodies) {
        PhysicsBody* b = e.body;
        // Kinematic bodies move by their velocity too; static ones only where they are put.
        if (b->type() == BodyType::Static || !b->enabled() || !b->box2d()->IsAwake()) continue;
        auto* o = const_cast<GameObject*>(obj);
        Vec2 p = b->position();
        Vec3 cur = o->transform().position();
        // Physics is flat, so the object's own z is kept, and an unchanged position is not written
        // again.
        if (cur.x != p.x || cur.y != p.y) o->transform().setPosition({p.x, p.y, cur.z});
        if (!b->fixedRotation()) {
            const float angle = b->angle();
            const Quat rot = o->transform().rotation();
            if (std::bit_cast<uint32_t>(angle) == e.settledAngle && sameBits(rot, e.settledRotation))
                continue;
            Vec3 e3 = rot.eulerAngles();
            // Brings the body's unbounded angle into 0..360 to compare it with the Euler angle:
            // -90 degrees becomes 270, and 450 becomes 90.
            float want = std::fmod(angle * 180.f / kPi, 360.f);
            if (want < 0) want += 360.f;
            float diff = std::fabs(want - e3.z);
            // Measures the shorter way round the circle. For 359.9995 and 0.0003 the plain
            // difference is 359.9992, but the real one is 0.0008, which is below the threshold and
            // causes no write.
            if (std::min(diff, 360.f - diff) > 1e-3f) {
                o->transform().setEulerAngles({e3.x, e3.y, want});
                // Drops the remembered rotation after a write. The pair is stored again only when
                // a later comparison finds the two angles in agreement.
                e.settledRotation = {0, 0, 0, 0};
            } else {
                e.settledAngle = std::bit_cast<uint32_t>(angle);
                e.settledRotation = rot;
            }
        }
    }
    m_writingBack = false;
    m_current = nullptr;
}

// The world calls this twice per contact with the sides swapped, so each call informs only the
// listeners on the object of `self`.
void PhysicsService::dispatch(Collider& self, Collider& other) {
    auto* mine = static_cast<Collider2D*>(self.userData());
    auto* theirs = static_cast<Collider2D*>(other.userData());
    if (!mine || !theirs) return;
    Collision2D col{theirs, &theirs->gameObject()};
    for (auto& comp : mine->gameObject().components()) {
        auto* l = dynamic_cast<CollisionListener*>(comp.get());
        if (!l || !comp->isActiveAndEnabled()) continue;
        if (m_current)
            m_current->guarded(comp.get(), "onCollisionEnter2D", [&] { l->onCollisionEnter2D(col); });
        else
            l->onCollisionEnter2D(col);
    }
}

}  // namespace bc
