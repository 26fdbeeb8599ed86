/*
 * Connects a component to its object and world. Routines, delayed calls and enabled changes are
 * passed on to the world reached through the object; without one, stops, cancels and delayed calls
 * do nothing.
 */
#include "platform/core/Component.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace bc {

// Members not listed take their header defaults, so a copy has no object, counts as not created
// and has sequence 0.
Component::Component(const Component& o)
    : Tracked(o),
      m_enabled(o.m_enabled),
      m_executionOrder(o.m_executionOrder),
      m_createPriority(o.m_createPriority),
      m_hooks(o.m_hooks),
      m_type(o.m_type),
      m_typeResolved(o.m_typeResolved) {}

Component::~Component() = default;

Transform& Component::transform() const {
    // Needs an attached object; unlike the methods below, it has no null check.
    return m_object->transform();
}

World& Component::world() const {
    if (m_object && m_object->world()) return *m_object->world();
    return World::get();
}

void Component::setEnabled(bool e) {
    if (m_enabled == e) return;
    m_enabled = e;
    // The flag is already updated here, so the world sees the new state.
    if (m_object && m_object->world()) m_object->world()->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy() && !m_object->isTemplate();
}

const ComponentType* Component::type() const {
    if (!m_typeResolved) {
        // typeid sees the full derived type only once construction is over. The answer is cached
        // even when null, so a type registered after the first call is not picked up.
        m_type = ComponentRegistry::instance().find(typeid(*this));
        m_typeResolved = true;
    }
    return m_type;
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!m_object || !m_object->world() || !m_object->activeInHierarchy()) {
        logWarn("routine not started: its object '" + (m_object ? m_object->name() : std::string("?")) +
                "' is inactive");
        return {};
    }
    return m_object->world()->startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle h) {
    if (m_object && m_object->world()) m_object->world()->stopRoutine(h);
}

void Component::stopAllRoutines() {
    if (m_object && m_object->world()) m_object->world()->stopRoutines(*this);
}

void Component::invoke(std::string_view method, float delay) {
    const ComponentType* t = type();
    const auto* fn = t ? t->findMethod(method) : nullptr;
    if (!fn) {
        logError("invoke: no method '" + std::string(method) + "' registered on " +
                 (t ? t->name : "this type"));
        return;
    }
    // The delayed call holds its own copy of the registered function instead of a pointer into the
    // type.
    auto call = *fn;
    invoke([this, call] { call(*this); }, delay);
}

void Component::invoke(std::function<void()> fn, float delay) {
    if (m_object && m_object->world()) m_object->world()->invoke(*this, std::move(fn), delay);
}

void Component::cancelInvoke() {
    if (m_object && m_object->world()) m_object->world()->cancelInvokes(*this);
}

}  // namespace bc
