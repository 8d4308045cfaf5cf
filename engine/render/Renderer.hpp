#pragma once
// Renderers as state: what an object would draw (its materials, bounds, sorting) and whether a
// camera would see it. Renderer is the abstract base; MeshFilter holds a mesh built at run time,
// MeshRenderer shows the MeshFilter's mesh and SkinnedMeshRenderer a mesh of its own bent by
// bones (the bones are kept, nothing is skinned).
//
// Materials: the shared materials are assets (one object for every renderer that uses them).
// GetMaterial() makes this renderer's own copy of the first one on first access ("<name>
// (Instance)") and puts it in the first slot; later calls return the same copy, and changes to it
// touch no other renderer. The copy lives as long as the renderer. Instantiate copies the slots;
// the copy's first GetMaterial then makes a copy of its own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class Camera;
class Transform;

// Meshes are built at run time: a mesh field reads null from content and Instantiate shares the
// mesh with the copy.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Read(const Json& json, std::shared_ptr<Mesh>& value, LoadContext& ctx) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        ctx.Report("meshes are built at run time: expected null");
        return false;
    }
    static Json Write(const std::shared_ptr<Mesh>&, SaveContext&) { return Json(); }
    static void Remap(std::shared_ptr<Mesh>&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

// Whether a renderer casts shadows.
enum class ShadowCastingMode {
    Off = 0,          // casts none
    On = 1,           // casts shadows
    TwoSided = 2,     // casts from both faces
    ShadowsOnly = 3,  // casts shadows but is not drawn
};

class Renderer : public Component {
public:
    // World-space box of what it draws: the set bounds when given, else its geometry's box through
    // the object's transform, else an empty box at the object's position.
    Bounds GetBounds() const;
    // Overrides the world bounds until ResetBounds.
    void SetBounds(const Bounds& world);
    void ResetBounds() { mHasBounds = false; }

    // True when it is enabled on an active object, its layer is in the camera's culling mask and its
    // bounds touch the camera's frustum (with the layer's cull distance). False for a null camera.
    bool IsVisibleFrom(const Camera* camera) const;
    // Visible from at least one enabled camera.
    bool IsVisible() const;

    // ---- materials ----
    // The first material slot (null when there is none).
    Material* GetSharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> GetSharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // This renderer's own copy of the first material, made on first access; with no first
    // material the copy is a fresh "Standard" one named "Default-Material (Instance)".
    Material* GetMaterial();
    // Assigns the first slot (an own copy made before stays alive with the renderer).
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Own copies of every slot, made on first access each.
    std::vector<Material*> GetMaterials();
    // True when the slot holds this renderer's own copy.
    bool HasInstanceMaterial(size_t slot = 0) const;

    // The render queue of the first material, or 2000 (geometry) without one.
    int GetRenderQueue() const;
    const std::string& GetSortingLayerName() const { return mSortingLayerName; }
    void SetSortingLayerName(std::string name) { mSortingLayerName = std::move(name); }
    int GetSortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // Per-renderer property overrides (copied in and out).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { mPropertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = mPropertyBlock; }
    bool HasPropertyBlock() const { return !mPropertyBlock.IsEmpty(); }

    std::vector<Ref<Material>> mMaterials;                         // material slots, shared or own copies
    std::string mSortingLayerName = "Default";                     // sorting layer (sprites and UI)
    int mSortingOrder = 0;                                         // order within the sorting layer
    ShadowCastingMode mShadowCastingMode = ShadowCastingMode::On;  // shadow casting
    bool mReceiveShadows = true;                                   // whether shadows fall on it

protected:
    Renderer() = default;
    // Box of the geometry in the object's local space; false when there is none.
    virtual bool GetLocalBounds(Bounds& out) const;
    // Box of the geometry in world space when the subclass keeps world points (trails, lines).
    virtual bool GetWorldGeometryBounds(Bounds&) const { return false; }
    // The transform whose space GetLocalBounds is in (the object's own by default).
    virtual const Transform* BoundsSpace() const { return GetTransform(); }

private:
    Material* InstanceFor(size_t slot);

    bool mHasBounds = false;                        // mBounds overrides the geometry
    Bounds mBounds;                                 // world bounds set by SetBounds
    std::vector<std::unique_ptr<Material>> mOwned;  // this renderer's own material copies
    MaterialPropertyBlock mPropertyBlock;           // per-renderer overrides
};

// The box around a local box carried through a matrix (its eight corners).
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);
// The box around points; an empty box at the origin when there are none.
Bounds BoundsOfPoints(const std::vector<Vector3>& points);

class MeshFilter : public Component {
public:
    // The mesh as assigned (shared with whoever else holds it).
    Mesh* GetSharedMesh() const { return mSharedMesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own copy of the mesh, made on first access (an empty mesh when none is set).
    Mesh* GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

    std::shared_ptr<Mesh> mSharedMesh;  // the mesh drawn (built at run time)

private:
    bool mOwnsMesh = false;  // mSharedMesh is this filter's own copy
};

class MeshRenderer : public Renderer {
protected:
    // The box of the MeshFilter's mesh on the same object.
    bool GetLocalBounds(Bounds& out) const override;
};

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* GetSharedMesh() const { return mSharedMesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mSharedMesh = std::move(mesh); }
    // Local bounds used instead of the mesh's box once set.
    void SetLocalBounds(const Bounds& local);
    // Blend shape weights by index (0..100); an unset weight reads 0.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight) { mBlendShapeWeights[index] = weight; }

    std::shared_ptr<Mesh> mSharedMesh;   // the skinned mesh (built at run time)
    Ref<Transform> mRootBone;            // the bone the bounds follow (none: the object itself)
    std::vector<Ref<Transform>> mBones;  // the bones, in the mesh's bone order
    bool mUpdateWhenOffscreen = false;   // keep animating when no camera sees it

protected:
    bool GetLocalBounds(Bounds& out) const override;
    // The root bone when set.
    const Transform* BoundsSpace() const override;

private:
    bool mHasLocalBounds = false;             // mLocalBounds is used
    Bounds mLocalBounds;                      // set by SetLocalBounds, local space
    std::map<int, float> mBlendShapeWeights;  // index -> weight 0..100
};

}  // namespace engine
