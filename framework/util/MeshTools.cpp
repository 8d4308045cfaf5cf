/*
 * Fills vertex, texture coordinate and index arrays row by row, then moves them into a mesh that
 * derives its normals and bounds from them.
 */
#include "framework/util/MeshTools.hpp"

#include <string>
#include <vector>

#include "engine/base/Log.hpp"

namespace Zenn {

engine::Mesh MeshTools::XZPlane(int dim) {
    engine::Mesh mesh;
    if (dim < 1) {
        engine::Log::Error("MeshTools::XZPlane: grid size " + std::to_string(dim) +
                           " is below 1; empty mesh");
        return mesh;
    }
    // Neighbouring cells share their corners, so a row of dim cells needs dim + 1 vertices.
    const int count = dim + 1;
    const float step = 1.0f / static_cast<float>(dim);
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    vertices.reserve(static_cast<size_t>(count) * static_cast<size_t>(count));
    uvs.reserve(vertices.capacity());
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const float x = static_cast<float>(j) * step;
            const float z = static_cast<float>(i) * step;
            vertices.emplace_back(x, 0.0f, z);
            uvs.emplace_back(x, z);
        }
    }
    std::vector<int32_t> triangles;
    triangles.reserve(6 * static_cast<size_t>(dim) * static_cast<size_t>(dim));
    for (int i = 0; i < dim; ++i) {
        for (int j = 0; j < dim; ++j) {
            const int a = i * count + j;
            // With dim 2, the first cell has a = 0 and gives (0, 4, 1) and (0, 3, 4), sharing the
            // diagonal 0-4. Both keep the same winding; swapping two indices would turn that face
            // downwards.
            triangles.insert(triangles.end(), {a, a + dim + 2, a + 1, a, a + dim + 1, a + dim + 2});
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(std::move(uvs));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace Zenn
