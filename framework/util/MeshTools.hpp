#pragma once
// Procedural meshes.
#include "engine/render/Mesh.hpp"

namespace Zenn {

class MeshTools {
public:
    // A flat grid of dim x dim cells over the unit square from (0, 0, 0) to (1, 0, 1), facing +Y:
    // (dim + 1)² vertices, vertex i * (dim + 1) + j at (j / dim, 0, i / dim) with the texture
    // coordinate (j / dim, i / dim), two triangles per cell in row order, normals and bounds
    // computed. Callers scale it with their transform. A dim below 1 is logged and gives an
    // empty mesh.
    static engine::Mesh XZPlane(int dim);
};

}  // namespace Zenn
