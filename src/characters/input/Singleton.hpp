#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"

namespace Fernkit {

// A component type with one live instance per scene, made on first use. T names itself with
// a static kFullTypeName, which becomes the name of the object made for it.
template <class T>
class Singleton : public bc::Component {
  public:
    static inline bc::Ref<T> _instance;

    // Looks the scene up on every access (the world keeps a per-type list, so this is cheap),
    // so a destroyed or replaced instance is never returned.
    static T* Instance() {
        bc::World& world = bc::World::get();
        T* found = world.findFirst<T>();
        if (!found) found = world.createObject(T::kFullTypeName)->template addComponent<T>();
        _instance = found;
        return found;
    }
};

}  // namespace Fernkit
