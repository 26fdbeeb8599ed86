#pragma once
#include <cstdint>

namespace bc {

// A set of the 32 physics layers, as a bit per layer.
struct LayerMask {
    uint32_t value = 0xffffffffu;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t v) : value(v) {}
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask none() { return LayerMask(0); }
    static constexpr LayerMask all() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask of(int layer) {
        return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u);
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace bc
