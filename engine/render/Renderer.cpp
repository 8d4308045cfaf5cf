/*
 * Works out where a renderer's geometry lies, whether cameras see it, and which materials and
 * meshes are shared or its own. GetBounds asks the virtual hooks that the subclasses override, and
 * the visibility tests build on its result. Material slots hold references, while mOwned keeps
 * alive the copies made by InstanceFor; a slot counts as an own copy when its pointer is found
 * there. MeshFilter copies its mesh on first access in a similar way, but tracks that with a flag.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Renderer) {
    type.ENGINE_FIELD(mMaterials)
        .ENGINE_FIELD(mSortingLayerName)
        .ENGINE_FIELD(mSortingOrder)
        .ENGINE_FIELD(mShadowCastingMode)
        .ENGINE_FIELD(mReceiveShadows);
}
ENGINE_REGISTER_COMPONENT(MeshFilter) {
    type.ENGINE_FIELD(mSharedMesh);
}
ENGINE_REGISTER_COMPONENT(MeshRenderer) {
    type.Base<Renderer>();
}
ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer) {
    type.Base<Renderer>()
        .ENGINE_FIELD(mSharedMesh)
        .ENGINE_FIELD(mRootBone)
        .ENGINE_FIELD(mBones)
        .ENGINE_FIELD(mUpdateWhenOffscreen);
}

// The centre goes through the full matrix, the extents only through its 3x3 part. For a quarter
// turn about z, extents (2, 1, 1) become (1, 2, 1); the absolute values keep the -1 in the matrix
// from producing a negative size.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    // Each world half-size is the sum of the local extents through the absolute matrix rows.
    const Vector3 e = local.extents;
    const Vector3 ext(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                      std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                      std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

Bounds BoundsOfPoints(const std::vector<Vector3>& points) {
    Bounds b;
    if (points.empty()) return b;
    // Starting from the first point rather than from zero keeps the origin out of the box when no
    // point is near it.
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    b.SetMinMax(lo, hi);
    return b;
}

// ---- Renderer ----

Bounds Renderer::GetBounds() const {
    // The order sets the priority: an explicit override, then geometry already in world space,
    // then local geometry carried through BoundsSpace, and last an empty box at the object's
    // position.
    if (mHasBounds) return mBounds;
    Bounds b;
    if (GetWorldGeometryBounds(b)) return b;
    const Transform* space = BoundsSpace();
    if (GetLocalBounds(b)) return space ? TransformBounds(space->LocalToWorldMatrix(), b) : b;
    Bounds empty;
    if (const Transform* t = GetTransform()) empty.center = t->GetPosition();
    return empty;
}

void Renderer::SetBounds(const Bounds& world) {
    mBounds = world;
    mHasBounds = true;
}

bool Renderer::GetLocalBounds(Bounds&) const {
    return false;
}

bool Renderer::IsVisibleFrom(const Camera* camera) const {
    // The enabled check comes first, so an inactive renderer is never tested against the camera.
    if (!camera || !IsActiveAndEnabled()) return false;
    const int layer = GetGameObject()->GetLayer();
    return camera->IsLayerRendered(layer) && camera->IsVisible(GetBounds(), layer);
}

bool Renderer::IsVisible() const {
    for (Camera* c : Camera::AllCameras())
        if (IsVisibleFrom(c)) return true;
    return false;
}

Material* Renderer::GetSharedMaterial() const {
    return mMaterials.empty() ? nullptr : mMaterials[0].Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    // An empty list gains its first slot here; otherwise only slot 0 changes and the others keep
    // their materials.
    if (mMaterials.empty()) mMaterials.resize(1);
    mMaterials[0].Reset(material);
}

std::vector<Material*> Renderer::GetSharedMaterials() const {
    std::vector<Material*> out;
    for (const Ref<Material>& m : mMaterials)
        out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    mMaterials.assign(materials.begin(), materials.end());
}

bool Renderer::HasInstanceMaterial(size_t slot) const {
    if (slot >= mMaterials.size()) return false;
    const Material* m = mMaterials[slot].Get();
    // Ownership is decided by address, not by name or content, so a material put in the slot from
    // outside reads as shared even if it is an identical copy.
    return m && std::any_of(mOwned.begin(), mOwned.end(), [m](const auto& o) { return o.get() == m; });
}

Material* Renderer::InstanceFor(size_t slot) {
    // The list grows to reach the slot, so GetMaterial on a renderer without materials creates
    // slot 0 with a "Standard" material.
    if (slot >= mMaterials.size()) mMaterials.resize(slot + 1);
    if (HasInstanceMaterial(slot)) return mMaterials[slot].Get();
    const Material* source = mMaterials[slot].Get();
    auto copy = source ? std::make_unique<Material>(*source) : std::make_unique<Material>("Standard");
    copy->SetName((source ? source->GetName() : std::string("Default-Material")) + " (Instance)");
    Material* raw = copy.get();
    // The copy is stored in mOwned before the slot refers to it. Earlier copies are not removed
    // when a slot is reassigned, so pointers handed out before remain valid for the renderer's
    // lifetime.
    mOwned.push_back(std::move(copy));
    mMaterials[slot].Reset(raw);
    return raw;
}

Material* Renderer::GetMaterial() {
    return InstanceFor(0);
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    // Covers only existing slots: unlike GetMaterial, an empty list stays empty and nothing is
    // created.
    for (size_t i = 0; i < mMaterials.size(); ++i)
        out.push_back(InstanceFor(i));
    return out;
}

int Renderer::GetRenderQueue() const {
    // Reads the shared slot, so asking for the queue never makes a copy.
    const Material* m = GetSharedMaterial();
    return m ? m->GetRenderQueue() : Material::QUEUE_GEOMETRY;
}

// ---- MeshFilter ----

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mSharedMesh = std::move(mesh);
    // The assigned mesh may have other holders, so the next GetMesh must copy it again before
    // handing it out for changes.
    mOwnsMesh = false;
}

Mesh* MeshFilter::GetMesh() {
    if (!mOwnsMesh) {
        // The copy replaces mSharedMesh, so GetSharedMesh returns it from now on, while other
        // holders keep the original mesh unchanged.
        mSharedMesh = mSharedMesh ? std::make_shared<Mesh>(*mSharedMesh) : std::make_shared<Mesh>();
        mOwnsMesh = true;
    }
    return mSharedMesh.get();
}

// ---- MeshRenderer ----

bool MeshRenderer::GetLocalBounds(Bounds& out) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
    // Without vertices there is no box, and GetBounds falls back to the object's position.
    if (!mesh || mesh->VertexCount() == 0) return false;
    // From the vertices themselves: the mesh's stored box is only as fresh as its last
    // RecalculateBounds.
    out = mesh->VertexBounds();
    return true;
}

// ---- SkinnedMeshRenderer ----

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& local) {
    mLocalBounds = local;
    mHasLocalBounds = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    auto it = mBlendShapeWeights.find(index);
    return it == mBlendShapeWeights.end() ? 0.0f : it->second;
}

bool SkinnedMeshRenderer::GetLocalBounds(Bounds& out) const {
    // Set bounds win even when there is no mesh. Like the mesh's box, they are read in the space
    // BoundsSpace returns.
    if (mHasLocalBounds) {
        out = mLocalBounds;
        return true;
    }
    if (!mSharedMesh || mSharedMesh->VertexCount() == 0) return false;
    out = mSharedMesh->VertexBounds();
    return true;
}

// GetBounds carries the local box through this transform, so with a root bone set the box follows
// the bone instead of the object.
const Transform* SkinnedMeshRenderer::BoundsSpace() const {
    const Transform* root = mRootBone.Get();
    return root ? root : GetTransform();
}

}  // namespace engine
