#pragma once
#include "platform/core/Component.hpp"
#include "platform/render/Mesh.hpp"

namespace bc {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  public:
    Mesh mesh;
};

}  // namespace bc
