#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// A host for timed routines of things that are not components themselves.
class MonoBase : public bc::Component {
  public:
    static inline bc::Ref<MonoBase> instance;

    // The stored host while it lives; otherwise a new object with the engine's default name.
    static MonoBase* Getinstance();
};
