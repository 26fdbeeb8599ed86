#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace bc {

// Draws the MeshFilter's mesh of its object, in that object's space, with one material. Never culled.
class MeshRenderer : public Component {
  public:
    int sortingOrder = 0;
    std::string materialName;

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m) { m_shared = std::move(m); }
    // Pixel size of the material's "_MainTex" (0 x 0 without one).
    int mainTextureWidth() const;
    int mainTextureHeight() const;

    void draw(DrawList& list, const Sprite* white) const;

  private:
    std::shared_ptr<Material> m_shared;
};

}  // namespace bc
