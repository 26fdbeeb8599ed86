#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bosses/DrawMeshRecords.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/QuadBatch.hpp"

// Up to a hundred textured quads of one sprite sheet drawn as one mesh: quads are added once, then
// changed in place, and the mesh on the object's MeshFilter is refreshed once after the frame.
class DrawMesh : public bc::Component {
  public:
    static constexpr int MAX_QUAD_AMOUNT = 100;

    std::vector<ParticleUVPixels> particleUVPixelsArray;
    // The sheet sprite given to the renderer's material as "_MainTex" when it has none yet.
    std::string mainTexture;
    std::vector<UVCoords> uvCoordsArray;
    int quadIndex = 0;
    std::vector<meshObjData> meshData;

    void onCreated() override;
    void onAfterFrame() override;

    // The new quad's index; past the capacity 0, and nothing is added.
    int AddQuad(bc::Vec3 position, float rotation, bc::Vec3 quadSize, bool skewed, int uvIndex);
    void UpdateQuad(int quadIndex, bc::Vec3 position, float rotation, bc::Vec3 quadSize, bool skewed,
                    int uvIndex);
    void UpdateQuad(int quadIndex, bc::Vec3 position, bool skewed);
    void UpdateQuad(int quadIndex, float rotation, bool skewed);
    void UpdateQuad(int quadIndex, bc::Vec3 quadSize);
    void UpdateQuad(int quadIndex, int uvid);
    void DestroyQuad(int quadIndex);
    int GetMeshArryLength() const { return int(meshData.size()); }
    // Null (logged) for an index that has no record.
    meshObjData* GetMeshData(int quadIndex);
    std::shared_ptr<bc::Material> GetMaterial() const;

    const bc::QuadBatch& batch() const { return m_batch; }
    // Arrays copied into the mesh by the last after-frame step (0 to 3).
    int lastUploads() const { return m_lastUploads; }

  private:
    bool hasRecord(int quad, const char* what) const;
    bool hasCell(int uvid, const char* what) const;
    void setCells(int quad, int uvid);

    bc::QuadBatch m_batch{MAX_QUAD_AMOUNT};
    int m_lastUploads = 0;
};
