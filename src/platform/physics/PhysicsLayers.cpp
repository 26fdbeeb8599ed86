/*
 * Keeps the layer names and a symmetric collision table of one 32-bit word per layer, where bit b
 * of word a tells whether the pair collides. Names are resolved to indices by a linear search, and
 * masks are built from those indices. An index outside 0..31 never reaches the arrays: setters
 * then change nothing, and getters answer with an empty name, false or an empty mask.
 */
#include "platform/physics/PhysicsLayers.hpp"

#include "platform/core/Log.hpp"

namespace bc {

namespace {
bool valid(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() {
    m_names[0] = "Default";
    m_matrix.fill(0xffffffffu);
}

void PhysicsLayers::setName(int layer, std::string name) {
    if (!valid(layer)) {
        logWarn("physics: layer index " + std::to_string(layer) + " out of range 0..31, name ignored");
        return;
    }
    m_names[layer] = std::move(name);
}

const std::string& PhysicsLayers::name(int layer) const {
    return valid(layer) ? m_names[layer] : kNoName;
}

int PhysicsLayers::indexOf(std::string_view name) const {
    // Layers without a name hold empty strings, so an empty query would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (m_names[i] == name) return i;
    return -1;
}

LayerMask PhysicsLayers::maskOf(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int i = indexOf(n);
        if (i < 0)
            logWarn("physics: unknown layer name \"" + std::string(n) + "\" left out of a mask");
        else
            mask |= 1u << i;
    }
    return LayerMask(mask);
}

bool PhysicsLayers::collides(int a, int b) const {
    return valid(a) && valid(b) && ((m_matrix[a] >> b) & 1u) != 0;
}

void PhysicsLayers::setCollides(int a, int b, bool on) {
    if (!valid(a) || !valid(b)) return;
    if (on) {
        // Both words are written so that the order of the arguments to collides() does not matter.
        // For a = 2 and b = 5, word 2 gains 0x20 and word 5 gains 0x4.
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    } else {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    }
}

LayerMask PhysicsLayers::collisionMask(int layer) const {
    return valid(layer) ? LayerMask(m_matrix[layer]) : LayerMask::none();
}

}  // namespace bc
