#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/GameFault.hpp"
#include "platform/core/Tracked.hpp"

namespace bc {

// A weak reference to an object or component: reads empty once its target is destroyed.
// Dereferencing an empty Ref raises GameFault, which ends only the current step.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) { reset(o.get()); }

    T* get() const { return (m_ptr && detail::g_liveGens[m_slot] == m_gen) ? m_ptr : nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    // The pointer it was made from, even after destruction: an identity for remapping copies.
    T* target() const { return m_ptr; }

    void reset(T* p = nullptr) {
        m_ptr = p;
        if (p) {
            const Tracked* t = p;
            m_slot = t->trackSlot();
            m_gen = t->trackGen();
        } else {
            m_slot = 0;
            m_gen = 0;
        }
    }

  private:
    T& deref() const {
        T* p = get();
        if (!p) throw GameFault(std::string("empty reference to ") + typeid(T).name());
        return *p;
    }
    T* m_ptr = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_gen = 0;
};

}  // namespace bc
