#pragma once
#include <cstdint>
#include <vector>

namespace bc {

namespace detail {
// Generation per liveness slot. Slots are reused; a reused slot has a new generation, so old
// references to it read empty. The table only grows, so a slot index is always valid.
extern std::vector<uint32_t>& g_liveGens;
}  // namespace detail

// Base of everything a Ref<T> can point at (objects and components).
class Tracked {
  public:
    Tracked();
    // A copy is a new thing with its own slot, never an alias of the original.
    Tracked(const Tracked&);
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    uint32_t trackSlot() const { return m_slot; }
    uint32_t trackGen() const { return m_gen; }
    bool expired() const { return detail::g_liveGens[m_slot] != m_gen; }

  protected:
    // From now on every Ref to this reads empty (the memory may still exist until deleted).
    void expire();

  private:
    uint32_t m_slot;
    uint32_t m_gen;
};

}  // namespace bc
