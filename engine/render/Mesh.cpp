/*
 * Checks mesh data as it is set, and derives normals and boxes from it. Vertices go in first,
 * because the other setters compare their input with the current vertex count. RecalculateNormals
 * then indexes the vertices without checks of its own, relying on the triangle list having passed
 * those tests.
 */
#include "engine/render/Mesh.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// Per-vertex lists survive if the count is unchanged, so after moving vertices the old normals
// remain until they are recalculated. mBounds is not updated here either.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    mVertices = std::move(vertices);
    // Needed because new vertices could occupy the old address with the same count, which the
    // other tests in VertexBounds would not notice.
    mVertexBoundsValid = false;
    if (!mUVs.empty() && mUVs.size() != mVertices.size()) mUVs.clear();
    if (!mNormals.empty() && mNormals.size() != mVertices.size()) mNormals.clear();
    if (!mColors.empty() && mColors.size() != mVertices.size()) mColors.clear();
    for (int32_t index : mTriangles) {
        if (index >= 0 && static_cast<size_t>(index) < mVertices.size()) continue;
        Log::Error("Mesh: the new vertex count " + std::to_string(mVertices.size()) +
                   " is too small for the triangles; triangles cleared");
        mTriangles.clear();
        // The loop must end here, since clear has just invalidated the iterators it runs on.
        break;
    }
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    if (uvs.size() != mVertices.size()) {
        Log::Error("Mesh: " + std::to_string(uvs.size()) + " texture coordinates for " +
                   std::to_string(mVertices.size()) + " vertices; ignored");
        return;
    }
    mUVs = std::move(uvs);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (colors.size() != mVertices.size()) {
        Log::Error("Mesh: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(mVertices.size()) + " vertices; ignored");
        return;
    }
    mColors = std::move(colors);
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != mVertices.size()) {
        Log::Error("Mesh: " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(mVertices.size()) + " vertices; ignored");
        return;
    }
    mNormals = std::move(normals);
}

// A bad list also discards the triangles already held, unlike the per-vertex setters, which keep
// their old data. Four indices, for example, leave a remainder of 1 and clear the list.
void Mesh::SetTriangles(std::vector<int32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh: triangle list length " + std::to_string(triangles.size()) +
                   " is not a multiple of 3; triangles cleared");
        mTriangles.clear();
        return;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        const int32_t index = triangles[i];
        if (index >= 0 && static_cast<size_t>(index) < mVertices.size()) continue;
        Log::Error("Mesh: triangle index " + std::to_string(index) + " at position " + std::to_string(i) +
                   " is out of range for " + std::to_string(mVertices.size()) +
                   " vertices; triangles cleared");
        mTriangles.clear();
        return;
    }
    mTriangles = std::move(triangles);
}

void Mesh::RecalculateNormals() {
    mNormals.assign(mVertices.size(), Vector3::zero());
    // Written as t + 2 < size because size - 2 would wrap around for an empty list.
    for (size_t t = 0; t + 2 < mTriangles.size(); t += 3) {
        const size_t a = static_cast<size_t>(mTriangles[t]);
        const size_t b = static_cast<size_t>(mTriangles[t + 1]);
        const size_t c = static_cast<size_t>(mTriangles[t + 2]);
        // The cross product's length is twice the triangle's area, which gives the weighting.
        const Vector3 face = Vector3::Cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        // Vertices shared by several triangles sum their faces and so get a smooth normal. A right
        // triangle with legs of 2 adds a vector of length 4, one with legs of 1 a vector of length
        // 1.
        mNormals[a] += face;
        mNormals[b] += face;
        mNormals[c] += face;
    }
    for (Vector3& n : mNormals)
        n = n.Normalized();
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = mVertices.front();
    Vector3 hi = mVertices.front();
    for (const Vector3& v : mVertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    mBounds.SetMinMax(lo, hi);
}

// Computes the box on demand and caches it, separately from mBounds. A different buffer or count
// forces a new box; values changed within the same buffer are noticed only if mVertexBoundsValid
// is cleared.
const Bounds& Mesh::VertexBounds() const {
    if (!mVertexBoundsValid || mVertexBoundsOf != mVertices.data() ||
        mVertexBoundsCount != mVertices.size()) {
        mVertexBounds = BoundsOfPoints(mVertices);
        mVertexBoundsOf = mVertices.data();
        mVertexBoundsCount = mVertices.size();
        mVertexBoundsValid = true;
    }
    return mVertexBounds;
}

}  // namespace engine
