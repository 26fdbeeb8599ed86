#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.hpp"

namespace bc {

// dynamic_cast<T*>(c) for components, answered once per exact type: whether a type is a T, and
// where its T part sits, never changes, while dynamic_cast walks the class tree comparing type
// names on every call (and getComponent asks it of every component of an object, every frame).
template <class T>
T* componentCast(Component* c) {
    if (!c) return nullptr;
    struct Answer {
        const std::type_info* type = nullptr;  // the exact type answered for
        bool is = false;
        std::ptrdiff_t offset = 0;
    };
    thread_local std::vector<Answer> answers;
    const std::uint32_t n = c->exactTypeNumber();
    if (n >= answers.size()) answers.resize(n + 1);
    Answer& a = answers[n];
    // The type is checked too: should two copies of the engine number types apart, an answer is
    // only ever used for the type it was made for.
    const std::type_info* type = &typeid(*c);
    if (a.type != type) {
        T* t = dynamic_cast<T*>(c);
        a.type = type;
        a.is = t != nullptr;
        a.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
        return t;
    }
    return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
}

}  // namespace bc
