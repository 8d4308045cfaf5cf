#pragma once
// FoliageGrid and FoliageNode: ahead of time, the foliage under a source root is split into an
// N x N grid of nodes, each holding copies of the foliage objects whose positions fall in its
// cell, merged into one mesh by the node's mesh combiner. Empty cells get no node. The game only
// keeps the nodes; Build runs as a content tool (FoliageGridTool::BuildAll, or a test).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class GameObject;
class MeshFilter;
class Transform;
}  // namespace engine

namespace Zenn {
class MeshCombiner;
}

class FoliageGrid;

class FoliageNode : public engine::Component {
public:
    // Takes the mesh filter and spans the cell box from the node's position.
    void Recalc();
    // Copies the foliage objects of the cell under the node and merges them; a node with none
    // destroys itself at once.
    void BuildNode();
    // mMeshBounds = union of the bounds of the children's meshes (world space).
    void CalcBoundingBox();

    void Start() override;

    float gridX = 0;                                  // the node's cell along x
    float gridZ = 0;                                  // the node's cell along z
    float mSizeX = 0;                                 // cell size along x, metres
    float mSizeZ = 0;                                 // cell size along z, metres
    engine::Bounds mMeshBounds;                       // bounds of the merged meshes
    int mNumVerts = 0;                                // vertices of the merged mesh
    engine::Ref<FoliageGrid> foliageGrid;             // the grid it belongs to
    engine::Ref<engine::GameObject> sourceRoot;       // the object holding the foliage
    int mNumItems = 0;                                // foliage objects copied
    engine::Bounds mBounds;                           // the cell, 10 km tall from the node's height
    engine::Ref<Zenn::MeshCombiner> foliageCombiner;  // the combiner on the own object
    engine::Ref<engine::MeshFilter> mMf;              // own mesh filter
    engine::Vector3 mGridSize;                        // cell size of the grid
    engine::Vector3 mHalfGridSize;                    // half the cell size (y 0)
};

class FoliageGrid : public engine::Component {
public:
    // Cell size = (xSize / N, 100, zSize / N); half size = (cell x / 2, 0, cell z / 2).
    void Recalc();
    // Makes the nodes "Fol_x_z" from the prefab, cell by cell (z outer, x inner).
    void Build();
    // Destroys every child of the grid, last first.
    void DeleteChildren();
    // The node of a cell, or null (empty cell or outside).
    engine::GameObject* GetNode(int x, int z) const;

    void Start() override;

    float xSize = 0;                             // extent covered along x, metres
    float zSize = 0;                             // extent covered along z, metres
    int gridDimension = 1;                       // N: cells per side (above 0)
    engine::Ref<engine::GameObject> sourceRoot;  // the object holding the foliage
    engine::Ref<engine::Transform> prefab;       // node template (FoliageNode, mesh filter, combiner)
    bool showGrid = false;                       // editor setting; not read
    std::vector<engine::Ref<engine::GameObject>> gridNodes;  // N x N nodes, index x * N + z
    engine::Vector3 mGridSize;                               // cell size, metres
    engine::Vector3 mHalfGridSize;                           // half the cell size (y 0), metres
};

// The content tool: builds every FoliageGrid of the loaded scenes; returns the nodes made.
class FoliageGridTool {
public:
    static int BuildAll();
};
