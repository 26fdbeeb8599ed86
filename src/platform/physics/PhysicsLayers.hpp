#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/LayerMask.hpp"

namespace bc {

constexpr int kLayerCount = 32;

// The 32 named layers and which pairs of them collide. Queries take masks of layers; contacts between
// bodies follow the matrix. Layer 0 is "Default" until scene data names it otherwise.
class PhysicsLayers {
  public:
    PhysicsLayers();

    void setName(int layer, std::string name);
    const std::string& name(int layer) const;
    // -1 for a name no layer carries.
    int indexOf(std::string_view name) const;
    // Unknown names are logged and left out.
    LayerMask maskOf(std::initializer_list<std::string_view> names) const;

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool on);
    // The layers that `layer` collides with.
    LayerMask collisionMask(int layer) const;

  private:
    std::array<std::string, kLayerCount> m_names;
    std::array<uint32_t, kLayerCount> m_matrix;
};

}  // namespace bc
