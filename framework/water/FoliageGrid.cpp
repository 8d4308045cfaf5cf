/*
 * Splits scattered foliage into square cells and merges each cell into one mesh.
 * FoliageGrid::Build instantiates a node per cell, fills in its fields and then calls the node's
 * Recalc and BuildNode, in that order, because BuildNode selects foliage with the box that Recalc
 * computes. A node that finds no foliage destroys itself, which leaves its slot in gridNodes
 * reading as null. FoliageGridTool::BuildAll clears the old nodes and runs this for the grids in
 * the live scenes.
 */
#include "framework/water/FoliageGrid.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/water/MeshCombiner.hpp"

// The cell box, the mesh filter and the combiner references are not registered; Start works them
// out again from the registered sizes and the node's own object.
ENGINE_REGISTER_COMPONENT(FoliageNode) {
    using N = FoliageNode;
    type.ENGINE_FIELD(gridX)
        .ENGINE_FIELD(gridZ)
        .ENGINE_FIELD(mSizeX)
        .ENGINE_FIELD(mSizeZ)
        .ENGINE_FIELD(mNumVerts)
        .ENGINE_FIELD(foliageGrid)
        .ENGINE_FIELD(sourceRoot)
        .ENGINE_FIELD(mNumItems)
        .ENGINE_FIELD(mGridSize)
        .ENGINE_FIELD(mHalfGridSize)
        .Method("Recalc", &N::Recalc)
        .Method("BuildNode", &N::BuildNode)
        .Method("CalcBoundingBox", &N::CalcBoundingBox);
}

// mGridSize and mHalfGridSize are not registered, since Recalc derives them from the extents and
// gridDimension.
ENGINE_REGISTER_COMPONENT(FoliageGrid) {
    using G = FoliageGrid;
    type.ENGINE_FIELD(xSize)
        .ENGINE_FIELD(zSize)
        .ENGINE_FIELD(gridDimension)
        .ENGINE_FIELD(sourceRoot)
        .ENGINE_FIELD(prefab)
        .ENGINE_FIELD(showGrid)
        .ENGINE_FIELD(gridNodes)
        .Method("Recalc", &G::Recalc)
        .Method("Build", &G::Build)
        .Method("DeleteChildren", &G::DeleteChildren);
}

namespace {

// Children before the object itself, below (not including) root.
template <class F>
void VisitChildrenFirst(engine::GameObject* go, F& fn) {
    // The walk indexes the live child lists, so fn must not add, remove or move objects below root
    // while it runs.
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        VisitChildrenFirst(child, fn);
        fn(child);
    }
}

}  // namespace

// ---- FoliageNode ----

void FoliageNode::Start() {
    Recalc();
    foliageCombiner.Reset(GetGameObject()->GetComponent<Zenn::MeshCombiner>());
    // Build sets this reference as well; here it is taken from the parent, which is the grid's
    // object for nodes made by Build.
    if (engine::GameObject* parent = GetGameObject()->GetParent())
        foliageGrid.Reset(parent->GetComponent<FoliageGrid>());
}

// Depends on the node's position and on mSizeX and mSizeZ, so it must run again after any of them
// changes.
void FoliageNode::Recalc() {
    mMf.Reset(GetGameObject()->GetComponent<engine::MeshFilter>());
    const engine::Vector3 p = GetTransform()->GetPosition();
    // The box takes a centre and a full size, so the node's position is the low corner of the
    // cell. A node at (200, 0, 100) with sizes of 50 spans x 200 to 250, y 0 to 10000 and z 100 to
    // 150; foliage below the node's height falls outside.
    mBounds = engine::Bounds(p + engine::Vector3(mSizeX / 2, 5000, mSizeZ / 2),
                             engine::Vector3(mSizeX, 10000, mSizeZ));
}

void FoliageNode::BuildNode() {
    engine::GameObject* root = sourceRoot.Get();
    engine::GameObject* self = GetGameObject();
    // The count restarts at zero, so a null source root ends in the same way as an empty cell.
    mNumItems = 0;
    if (root) {
        // Gather first: copies land under this node, never below the source root.
        std::vector<engine::GameObject*> items;
        auto pick = [&](engine::GameObject* go) {
            // Membership is decided by the object's position alone, so a mesh that reaches over
            // the cell's edge still belongs entirely to this cell.
            if (go->GetComponent<engine::MeshFilter>() && mBounds.Contains(go->GetTransform()->GetPosition()))
                items.push_back(go);
        };
        VisitChildrenFirst(root, pick);
        for (engine::GameObject* item : items) {
            const engine::Transform* t = item->GetTransform();
            // The copy takes the source's world position and rotation and becomes a child of this
            // node, where Combine will find it.
            engine::Instantiate(item, t->GetPosition(), t->GetRotation(), GetTransform());
            ++mNumItems;
        }
    }
    if (mNumItems == 0) {
        // This destroys the component that is running as well, so nothing may touch a member after
        // it, and the caller must not use the node either.
        engine::DestroyImmediate(self);
        return;
    }
    // Build calls this method straight after instantiating the node, so it does not rely on Start
    // having found the combiner. If the object has none, one is added.
    if (!foliageCombiner) foliageCombiner.Reset(self->GetComponent<Zenn::MeshCombiner>());
    Zenn::MeshCombiner* combiner = foliageCombiner.Get();
    if (!combiner) combiner = self->AddComponent<Zenn::MeshCombiner>();
    foliageCombiner.Reset(combiner);
    combiner->Combine();
    // The filter is looked up again because Combine adds one when the object had none, and the mMf
    // taken in Recalc would then be null.
    mMf.Reset(self->GetComponent<engine::MeshFilter>());
    mNumVerts = mMf ? static_cast<int>(mMf->GetSharedMesh() ? mMf->GetSharedMesh()->VertexCount() : 0) : 0;
}

// Starts from the children, so the node's own merged mesh is not measured. With no child meshes
// the result is a default box.
void FoliageNode::CalcBoundingBox() {
    bool first = true;
    mMeshBounds = engine::Bounds();
    for (size_t i = 0; i < GetGameObject()->ChildCount(); ++i) {
        engine::GameObject* child = GetGameObject()->GetChild(i);
        for (engine::MeshFilter* mf : child->GetComponentsInChildren<engine::MeshFilter>(true)) {
            const engine::Mesh* mesh = mf->GetSharedMesh();
            if (!mesh) continue;
            const engine::Bounds b =
                engine::TransformBounds(mf->GetTransform()->LocalToWorldMatrix(), mesh->GetBounds());
            // The first box replaces the default one; merging into the default instead would keep
            // that box in the union.
            if (first)
                mMeshBounds = b;
            else
                mMeshBounds.Encapsulate(b);
            first = false;
        }
    }
}

// ---- FoliageGrid ----

void FoliageGrid::Start() {
    Recalc();
}

void FoliageGrid::Recalc() {
    // The dimension is a divisor below. On failure the sizes from an earlier call stay as they
    // were.
    if (gridDimension <= 0) {
        engine::Log::Error("FoliageGrid on '" + GetGameObject()->GetName() +
                           "': gridDimension must be above 0");
        return;
    }
    const float n = static_cast<float>(gridDimension);
    // An extent of 400 with 8 cells per side gives cells of 50 and a half size of 25.
    mGridSize = engine::Vector3(xSize / n, 100, zSize / n);
    mHalfGridSize = engine::Vector3(mGridSize.x / 2, 0, mGridSize.z / 2);
}

void FoliageGrid::Build() {
    if (gridDimension <= 0) {
        Recalc();  // logs
        return;
    }
    // The node positions and sizes below come from mGridSize, so it is refreshed first in case the
    // extents or the dimension changed.
    Recalc();
    const engine::Transform* tmpl = prefab.Get();
    if (!tmpl) {
        engine::Log::Error("FoliageGrid on '" + GetGameObject()->GetName() + "': no node prefab");
        return;
    }
    const int n = gridDimension;
    // This drops only the references. Nodes from an earlier Build remain children of the grid
    // until DeleteChildren runs, which BuildAll does first.
    gridNodes.assign(static_cast<size_t>(n) * static_cast<size_t>(n), engine::Ref<engine::GameObject>());
    const engine::Vector3 origin = GetTransform()->GetPosition();
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const engine::Vector3 at = origin + engine::Vector3(mGridSize.x * static_cast<float>(x), 0,
                                                                mGridSize.z * static_cast<float>(z));
            // Nodes get the identity rotation and offsets along the world axes, which matches the
            // axis-aligned box that Recalc builds; the grid's own rotation plays no part.
            engine::GameObject* node = engine::Instantiate(tmpl->GetGameObject(), at,
                                                           engine::Quaternion::identity(), GetTransform());
            node->SetName("Fol_" + std::to_string(x) + "_" + std::to_string(z));
            // The slot is x * n + z although z is the outer loop: with n = 4, cell x = 2, z = 1
            // goes to slot 9. GetNode uses the same formula, so the two must change together.
            gridNodes[static_cast<size_t>(x) * static_cast<size_t>(n) + static_cast<size_t>(z)].Reset(node);
            FoliageNode* fn = node->GetComponent<FoliageNode>();
            if (!fn) {
                engine::Log::Error("FoliageGrid: the node prefab has no FoliageNode");
                // The plain node stays in its slot and BuildAll counts it, but it receives no
                // foliage.
                continue;
            }
            fn->gridX = static_cast<float>(x);
            fn->gridZ = static_cast<float>(z);
            fn->mSizeX = mGridSize.x;
            fn->mSizeZ = mGridSize.z;
            fn->mGridSize = mGridSize;
            fn->mHalfGridSize = mHalfGridSize;
            fn->foliageGrid.Reset(this);
            fn->sourceRoot = sourceRoot;
            // Needs the sizes set above and must come before BuildNode, which tests foliage
            // against the resulting box.
            fn->Recalc();
            // Kept as the last use of fn, because a node with an empty cell is destroyed inside
            // this call.
            fn->BuildNode();
        }
    }
}

void FoliageGrid::DeleteChildren() {
    engine::GameObject* self = GetGameObject();
    // The loop ends because an immediate destroy lowers the child count; a destroy deferred to the
    // end of the frame would leave it unchanged.
    while (self->ChildCount() > 0)
        engine::DestroyImmediate(self->GetChild(self->ChildCount() - 1));
}

engine::GameObject* FoliageGrid::GetNode(int x, int z) const {
    // The range is checked per axis, since a bad pair can still give a valid index: with N = 4, x
    // = 1 and z = -1 would land on slot 3, cell (0, 3).
    if (x < 0 || z < 0 || x >= gridDimension || z >= gridDimension) return nullptr;
    const size_t i = static_cast<size_t>(x) * static_cast<size_t>(gridDimension) + static_cast<size_t>(z);
    // gridNodes may be shorter than N x N, for instance before the first Build, so the index is
    // checked against its real size too.
    return i < gridNodes.size() ? gridNodes[i].Get() : nullptr;
}

// ---- tool ----

int FoliageGridTool::BuildAll() {
    int nodes = 0;
    for (FoliageGrid* grid : engine::FindAllInLiveScenes<FoliageGrid>()) {
        grid->DeleteChildren();
        grid->Build();
        // Slots whose node destroyed itself test false, so only the nodes that remain are counted.
        for (const auto& node : grid->gridNodes)
            if (node) ++nodes;
    }
    return nodes;
}
