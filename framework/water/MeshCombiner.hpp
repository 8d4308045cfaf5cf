#pragma once
// Zenn::MeshCombiner: merges the meshes below its object into the object's own mesh filter, in
// the object's local space (positions and normals carried through each child's transform,
// texture coordinates kept, triangles re-indexed). The merged children's renderers are switched
// off, since the combined mesh draws them.
#include "engine/core/Component.hpp"

namespace Zenn {

class MeshCombiner : public engine::Component {
public:
    // Merges every mesh filter below the object (not its own); returns the merged vertex count.
    size_t Combine();
};

}  // namespace Zenn
