#pragma once
// Mesh: vertex positions, texture coordinates and a triangle index list, with normals and an
// axis-aligned bounding box derived from them on request. A plain object owned by whoever built
// it (a renderer will later hold it); nothing here draws.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Mesh {
public:
    // Replaces the positions (mesh space). A new vertex count drops texture coordinates and normals
    // that no longer match it, and triangles that now index past the end (with a logged error).
    void SetVertices(std::vector<Vector3> vertices);
    // One texture coordinate per vertex; a list of another length is refused with a logged error.
    void SetUVs(std::vector<Vector2> uvs);
    // One colour per vertex (shaders that tint by vertex read them); a list of another length is
    // refused with a logged error.
    void SetColors(std::vector<Color> colors);
    // One normal per vertex, as given (RecalculateNormals derives them instead); a list of another
    // length is refused with a logged error.
    void SetNormals(std::vector<Vector3> normals);
    // Three indices per triangle, each below the vertex count. A bad list (length not a multiple of
    // three, or an index out of range) is logged and leaves the mesh with no triangles.
    void SetTriangles(std::vector<int32_t> triangles);

    const std::vector<Vector3>& GetVertices() const { return mVertices; }
    const std::vector<Vector2>& GetUVs() const { return mUVs; }
    const std::vector<int32_t>& GetTriangles() const { return mTriangles; }
    const std::vector<Vector3>& GetNormals() const { return mNormals; }
    const std::vector<Color>& GetColors() const { return mColors; }
    size_t VertexCount() const { return mVertices.size(); }

    // One unit normal per vertex: the sum of the face normals of the triangles that use it, each
    // weighted by the triangle's area, normalised. A face (a, b, c) faces along (b - a) x (c - a).
    // A vertex no triangle uses gets a zero normal.
    void RecalculateNormals();
    // The smallest box holding every vertex; an empty box at the origin when there are none.
    void RecalculateBounds();
    const Bounds& GetBounds() const { return mBounds; }
    // The box of the vertices as they are now (what BoundsOfPoints gives for them), worked out
    // once and kept until the vertices change; unlike GetBounds it never lags behind them.
    const Bounds& VertexBounds() const;

private:
    std::vector<Vector3> mVertices;                    // positions in mesh space (metres before scaling)
    std::vector<Vector2> mUVs;                         // texture coordinates, one per vertex, or empty
    std::vector<int32_t> mTriangles;                   // vertex indices, three per triangle
    std::vector<Vector3> mNormals;                     // unit normals, one per vertex, or empty
    std::vector<Color> mColors;                        // vertex colours, one per vertex, or empty
    Bounds mBounds;                                    // box from the last RecalculateBounds, mesh space
    mutable Bounds mVertexBounds;                      // VertexBounds of the vertices at mVertexBoundsOf
    mutable const Vector3* mVertexBoundsOf = nullptr;  // the vertex storage it was worked out for
    mutable size_t mVertexBoundsCount = 0;             // and its vertex count
    mutable bool mVertexBoundsValid = false;           // cleared by every change of the vertices
};

}  // namespace engine
