/*
 * Gathers the vertices, texture coordinates and triangles of the mesh filters below the object
 * into shared lists and builds one mesh from them. Sources are only read, apart from their
 * renderers being switched off. With nothing to merge, the object's filter gets an empty mesh and
 * the result is 0.
 */
#include "framework/water/MeshCombiner.hpp"

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

ENGINE_REGISTER_COMPONENT(Zenn::MeshCombiner) {}

namespace Zenn {

size_t MeshCombiner::Combine() {
    engine::GameObject* self = GetGameObject();
    auto* own = self->GetComponent<engine::MeshFilter>();
    if (!own) own = self->AddComponent<engine::MeshFilter>();
    const engine::Matrix4x4 toLocal = GetTransform()->WorldToLocalMatrix();
    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<int32_t> tris;
    bool allUVs = true;
    for (engine::MeshFilter* mf : self->GetComponentsInChildren<engine::MeshFilter>(true)) {
        // The search includes the object itself; skipping its filter keeps an earlier merged
        // result out of a repeated Combine.
        if (mf == own) continue;
        const engine::Mesh* mesh = mf->GetSharedMesh();
        if (!mesh || mesh->VertexCount() == 0) continue;
        // Goes from the child's space to world space and then into this object's space, so the
        // merged mesh stays in place when drawn with this object's transform.
        const engine::Matrix4x4 m = toLocal * mf->GetTransform()->LocalToWorldMatrix();
        // Taken before this mesh's vertices are added, as the shift for its indices: after a first
        // mesh of 4 vertices, index 2 of the next becomes 6.
        const auto base = static_cast<int32_t>(verts.size());
        for (const engine::Vector3& v : mesh->GetVertices())
            verts.push_back(m.MultiplyPoint3x4(v));
        // Texture coordinates must line up one to one with the vertices, so a single mesh without
        // a full set leaves the whole merged mesh without them.
        if (mesh->GetUVs().size() == mesh->VertexCount())
            uvs.insert(uvs.end(), mesh->GetUVs().begin(), mesh->GetUVs().end());
        else
            allUVs = false;
        for (int32_t i : mesh->GetTriangles())
            tris.push_back(base + i);
        if (auto* r = mf->GetGameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
    }
    auto combined = std::make_shared<engine::Mesh>();
    combined->SetVertices(std::move(verts));
    if (allUVs) combined->SetUVs(std::move(uvs));
    combined->SetTriangles(std::move(tris));
    // Normals are computed from the merged triangles; those of the source meshes are not read.
    combined->RecalculateNormals();
    combined->RecalculateBounds();
    own->SetSharedMesh(combined);
    return combined->VertexCount();
}

}  // namespace Zenn
