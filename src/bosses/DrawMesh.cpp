/*
 * Draws many textured quads as one mesh, with the geometry in m_batch and each added quad's
 * placement in meshData. onCreated prepares the mesh and converts the pixel cells to texture
 * coordinates, and it must run before AddQuad, which checks cell indices against that converted
 * list. The add, update and destroy calls change only the batch and the records; onAfterFrame then
 * carries the batch into the MeshFilter's mesh.
 */
#include "bosses/DrawMesh.hpp"

#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteAtlas.hpp"

void ParticleUVPixels::describe(bc::RecordBuilder<ParticleUVPixels>& b) {
    b.field("uv00Pixels", &ParticleUVPixels::uv00Pixels).field("uv11Pixels", &ParticleUVPixels::uv11Pixels);
}

BC_COMPONENT(DrawMesh) {
    t.field("particleUVPixelsArray", &DrawMesh::particleUVPixelsArray)
        .field("mainTexture", &DrawMesh::mainTexture);
}

void DrawMesh::onCreated() {
    meshData.clear();
    // Room for the full capacity up front, so later AddQuad calls do not move the records that
    // GetMeshData points to.
    meshData.reserve(MAX_QUAD_AMOUNT);
    bc::MeshFilter* filter = gameObject().getComponent<bc::MeshFilter>();
    if (!filter) filter = gameObject().addComponent<bc::MeshFilter>();
    filter->mesh.clear();
    filter->mesh.vertices = m_batch.vertices();
    filter->mesh.uv = m_batch.uv();
    filter->mesh.triangles = m_batch.triangles();

    auto material = GetMaterial();
    // The texture has to be in place before its size is read below.
    if (material && !mainTexture.empty() && !material->texture("_MainTex"))
        material->setTexture("_MainTex", bc::SpriteAtlas::shared().get(mainTexture));
    const bc::Sprite* tex = material ? material->texture("_MainTex") : nullptr;
    // Pixel corners are divided by the texture size: x 64 on a 256 wide sheet becomes 0.25.
    // Without a usable size the divisor is 1 and the pixel values pass through unchanged.
    const float W = tex && tex->width > 0 ? float(tex->width) : 1.f;
    const float H = tex && tex->height > 0 ? float(tex->height) : 1.f;
    if (!tex && !particleUVPixelsArray.empty())
        bc::logError("DrawMesh on '" + gameObject().name() + "': its material has no \"_MainTex\"");
    uvCoordsArray.clear();
    for (const ParticleUVPixels& p : particleUVPixelsArray)
        uvCoordsArray.push_back(
            {{p.uv00Pixels.x / W, p.uv00Pixels.y / H}, {p.uv11Pixels.x / W, p.uv11Pixels.y / H}});
}

void DrawMesh::onAfterFrame() {
    bc::MeshFilter* filter = gameObject().getComponent<bc::MeshFilter>();
    m_lastUploads = filter ? m_batch.upload(filter->mesh) : 0;
}

std::shared_ptr<bc::Material> DrawMesh::GetMaterial() const {
    const bc::MeshRenderer* r = gameObject().getComponent<bc::MeshRenderer>();
    return r ? r->sharedMaterial() : nullptr;
}

// The partial updates reuse stored values, so they need a record made by AddQuad: after three
// adds, only quads 0 to 2 pass.
bool DrawMesh::hasRecord(int quad, const char* what) const {
    if (quad >= 0 && quad < GetMeshArryLength()) return true;
    bc::logError(std::string("DrawMesh.") + what + ": no quad " + std::to_string(quad) + " (of " +
                 std::to_string(GetMeshArryLength()) + ")");
    return false;
}

bool DrawMesh::hasCell(int uvid, const char* what) const {
    if (uvid >= 0 && uvid < int(uvCoordsArray.size())) return true;
    bc::logError(std::string("DrawMesh.") + what + ": no texture cell " + std::to_string(uvid) + " (of " +
                 std::to_string(uvCoordsArray.size()) + ")");
    return false;
}

// Does no range check of its own; callers pass uvid through hasCell first.
void DrawMesh::setCells(int quad, int uvid) {
    const UVCoords& c = uvCoordsArray[size_t(uvid)];
    m_batch.setUV(quad, c.uv00, c.uv11);
}

int DrawMesh::AddQuad(bc::Vec3 position, float rotation, bc::Vec3 quadSize, bool skewed, int uvIndex) {
    // Both refusals come before any write, so quadIndex and meshData grow together and a quad's
    // index is also its record's index.
    if (quadIndex >= MAX_QUAD_AMOUNT) return 0;
    if (!hasCell(uvIndex, "AddQuad")) return 0;
    UpdateQuad(quadIndex, position, rotation, quadSize, skewed, uvIndex);
    // UpdateQuad wrote only the batch, so the record that the partial updates rely on is stored
    // here.
    meshData.push_back({position, quadSize, rotation, uvIndex});
    return quadIndex++;
}

void DrawMesh::UpdateQuad(int quad, bc::Vec3 position, float rotation, bc::Vec3 quadSize, bool skewed,
                          int uvIndex) {
    if (!m_batch.valid(quad)) {
        bc::logError("DrawMesh.UpdateQuad: quad " + std::to_string(quad) + " is outside the mesh");
        return;
    }
    // Checked before the corners are written, so a bad cell leaves the quad as it was.
    if (!hasCell(uvIndex, "UpdateQuad")) return;
    m_batch.setCorners(quad, position, rotation, quadSize, skewed);
    setCells(quad, uvIndex);
    m_batch.setTriangles(quad);
}

void DrawMesh::UpdateQuad(int quad, bc::Vec3 position, bool skewed) {
    if (!hasRecord(quad, "UpdateQuad")) return;
    meshObjData& d = meshData[size_t(quad)];
    // The new position is stored first, then all corners are rebuilt from it with the remembered
    // rotation and size.
    d.m_position = position;
    m_batch.setCorners(quad, d.m_position, d.m_rotation, d.m_scale, skewed);
}

void DrawMesh::UpdateQuad(int quad, float rotation, bool skewed) {
    if (!hasRecord(quad, "UpdateQuad")) return;
    meshObjData& d = meshData[size_t(quad)];
    d.m_rotation = rotation;
    m_batch.setCorners(quad, d.m_position, d.m_rotation, d.m_scale, skewed);
}

void DrawMesh::UpdateQuad(int quad, bc::Vec3 quadSize) {
    if (!hasRecord(quad, "UpdateQuad")) return;
    meshObjData& d = meshData[size_t(quad)];
    d.m_scale = quadSize;
    // This overload takes no skewed argument and always builds skewed corners.
    m_batch.setCorners(quad, d.m_position, d.m_rotation, d.m_scale, true);
}

void DrawMesh::UpdateQuad(int quad, int uvid) {
    // Only the texture coordinates change; the corners stay as they are.
    if (!hasRecord(quad, "UpdateQuad") || !hasCell(uvid, "UpdateQuad")) return;
    meshData[size_t(quad)].m_uvindex = uvid;
    setCells(quad, uvid);
}

void DrawMesh::DestroyQuad(int quad) {
    if (!m_batch.valid(quad)) {
        bc::logError("DrawMesh.DestroyQuad: quad " + std::to_string(quad) + " is outside the mesh");
        return;
    }
    // The record and quadIndex stay, so AddQuad does not hand this slot out again, and a later
    // position, rotation or size update writes its corners anew.
    m_batch.clearCorners(quad);
}

// Changing the record through this pointer does not touch the mesh; the new values show only once
// a partial update rebuilds the corners.
meshObjData* DrawMesh::GetMeshData(int quad) {
    return hasRecord(quad, "GetMeshData") ? &meshData[size_t(quad)] : nullptr;
}
