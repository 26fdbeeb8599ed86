/*
 * Hands the mesh of the MeshFilter on the same object to appendMesh, together with the object's
 * pose, sort order and material. The material is resolved anew on each call, so a changed name
 * takes effect at the next draw.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshFilter.hpp"

namespace bc {

BC_COMPONENT(MeshFilter) {}

BC_COMPONENT(MeshRenderer) {
    t.field("sortingOrder", &MeshRenderer::sortingOrder).field("material", &MeshRenderer::materialName);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    // A material set from code wins over the name. With neither, the result is null and drawing
    // uses the fallback sprite untinted.
    if (m_shared) return m_shared;
    return materialName.empty() ? nullptr : Material::named(materialName);
}

int MeshRenderer::mainTextureWidth() const {
    auto m = sharedMaterial();
    const Sprite* t = m ? m->texture("_MainTex") : nullptr;
    return t ? t->width : 0;
}

int MeshRenderer::mainTextureHeight() const {
    auto m = sharedMaterial();
    const Sprite* t = m ? m->texture("_MainTex") : nullptr;
    return t ? t->height : 0;
}

void MeshRenderer::draw(DrawList& list, const Sprite* white) const {
    const MeshFilter* f = gameObject().getComponent<MeshFilter>();
    if (!f) return;
    // MeshDraw holds a raw pointer, so this shared pointer must live until appendMesh returns.
    auto mat = sharedMaterial();
    const Transform& t = transform();
    MeshDraw d;
    d.mesh = &f->mesh;
    d.material = mat.get();
    d.position = t.position();
    // Subtracting the transformed origin leaves pure axes: an unrotated object at x = 5 with scale
    // 2 maps (1, 0, 0) to x = 7, giving an x axis of (2, 0).
    Vec3 o = t.transformPoint({0, 0, 0});
    d.axisX = (t.transformPoint({1, 0, 0}) - o).xy();
    d.axisY = (t.transformPoint({0, 1, 0}) - o).xy();
    d.order = sortingOrder;
    d.seq = sequence();
    appendMesh(list, d, white);
}

}  // namespace bc
