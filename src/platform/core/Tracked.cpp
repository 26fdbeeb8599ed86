#include "platform/core/Tracked.hpp"

namespace bc {
namespace detail {
// Never destroyed: objects held by other statics (the template library) are deleted at exit, after
// this file's statics would be. Slot 0 is never handed out; an empty Ref is guarded by its null pointer.
std::vector<uint32_t>& g_liveGens = *new std::vector<uint32_t>{1};
}  // namespace detail

namespace {
std::vector<uint32_t>& freeSlots() {
    static auto* f = new std::vector<uint32_t>();
    return *f;
}

uint32_t takeSlot() {
    auto& f = freeSlots();
    if (!f.empty()) {
        uint32_t s = f.back();
        f.pop_back();
        return s;
    }
    detail::g_liveGens.push_back(1);
    return uint32_t(detail::g_liveGens.size() - 1);
}
}  // namespace

Tracked::Tracked() : m_slot(takeSlot()), m_gen(detail::g_liveGens[m_slot]) {}
Tracked::Tracked(const Tracked&) : Tracked() {}

void Tracked::expire() {
    if (detail::g_liveGens[m_slot] == m_gen) {
        ++detail::g_liveGens[m_slot];
        freeSlots().push_back(m_slot);
    }
}

Tracked::~Tracked() {
    expire();
}

}  // namespace bc
