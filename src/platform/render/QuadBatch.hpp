#pragma once
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Mesh.hpp"

namespace bc {

// A fixed number of textured quads kept in one mesh's arrays, so a grid of many small tiles costs a
// single draw. The arrays are allocated once at full capacity; slots not yet written stay zero and
// draw nothing. Changes only mark an array dirty; upload() copies each dirty array once.
class QuadBatch {
  public:
    explicit QuadBatch(int capacity);

    int capacity() const { return m_capacity; }
    bool valid(int quad) const { return quad >= 0 && quad < m_capacity; }

    // Corners of a quad centred on c with half-size (w, h, d), turned by deg about z.
    // rectangle: a 2w x 2h rectangle; otherwise the one size vector turned in 90 degree steps (a
    // square of half-diagonal sqrt(w*w + h*h), every corner at c.z + d).
    void setCorners(int quad, Vec3 c, float deg, Vec3 halfSize, bool rectangle);
    void clearCorners(int quad);
    // uv00 to corner 0 (lower left), uv11 to corner 2 (upper right).
    void setUV(int quad, Vec2 uv00, Vec2 uv11);
    void setTriangles(int quad);

    const std::vector<Vec3>& vertices() const { return m_vertices; }
    const std::vector<Vec2>& uv() const { return m_uv; }
    const std::vector<int>& triangles() const { return m_triangles; }
    bool dirtyVertices() const { return m_dirtyVertices; }
    bool dirtyUV() const { return m_dirtyUV; }
    bool dirtyTriangles() const { return m_dirtyTriangles; }

    // Copies the arrays changed since the last upload into mesh; returns how many were copied.
    int upload(Mesh& mesh);

  private:
    int m_capacity;
    std::vector<Vec3> m_vertices;
    std::vector<Vec2> m_uv;
    std::vector<int> m_triangles;
    bool m_dirtyVertices = false, m_dirtyUV = false, m_dirtyTriangles = false;
};

}  // namespace bc
