// TerrainOverride (the player's terrain-quality settings), FoliageControl and the foliage grid
// builder run as a content tool.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Terrain.hpp"
#include "framework/water/FoliageControl.hpp"
#include "framework/water/FoliageGrid.hpp"
#include "framework/water/MeshCombiner.hpp"
#include "framework/water/TerrainOverride.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// Shared set-up for the override tests: each override sits on its own terrain object, and the
// tests read the results back from the engine terrain it holds in mTerrain.
class TerrainOverrideTest : public FrameworkTest {
protected:
    // A terrain with an override whose layer mask is set before it wakes.
    TerrainOverride* MakeOverride(int layerMask = 1 << 8) {
        engine::GameObject* go = engine::GameObject::Create("Terrain");
        // The object is inactive while the components are added, so the override first wakes with
        // its mask already in place. Setting the mask after waking would leave the layer chosen
        // from the default value.
        go->SetActive(false);
        go->AddComponent<engine::Terrain>();
        auto* o = go->AddComponent<TerrainOverride>();
        o->layer = layerMask;
        go->SetActive(true);
        return o;
    }

    engine::Runtime rt;
};

TEST_F(TerrainOverrideTest, SetupGivesDistancesLayerAndDefaults) {
    TerrainOverride* o = MakeOverride();
    const engine::Terrain* t = o->mTerrain.Get();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->mBasemapDistance, 20000);
    EXPECT_FLOAT_EQ(t->mTreeDistance, 1000);
    // The field is a bit mask while the object wants a layer index, so 1 << 8 has to come out as
    // 8.
    EXPECT_EQ(o->GetGameObject()->GetLayer(), 8);
    // Defaults 0.5, 0.5, 0.5.
    EXPECT_TRUE(t->mDrawTreesAndFoliage);
    // The middle setting lands halfway between the ends that the table in the next test pins:
    // density 0.01 + 0.19 * 0.5 = 0.105, distance 1000 + 79000 * 0.5 = 40500, pixel error 15 * (1
    // - 0.5) = 7.5.
    EXPECT_FLOAT_EQ(t->mDetailObjectDensity, 0.105f);
    EXPECT_FLOAT_EQ(t->mDetailObjectDistance, 40500);
    EXPECT_FLOAT_EQ(t->mHeightmapPixelError, 7.5f);
}

TEST_F(TerrainOverrideTest, RuntimeSettingsReachEveryOverride) {
    struct Case {
        const char* name;
        float density, range, quality;  // the three player settings
        bool draw;                      // trees and details drawn
        float detailDensity;            // expected (unchanged when not drawn)
        float detailDistance;           // metres
        float pixelError;               // pixels
    };
    // Each setting is a linear blend after clamping to 0..1. Density 0.002 gives 0.01 + 0.19 *
    // 0.002 = 0.01038, range 0 gives 1000 m, and quality runs backwards: 1 gives a pixel error of
    // 0 and 0 gives 15. Distance and pixel error are applied even when trees are off.
    const Case cases[] = {
        {"trees off, mid range, finest terrain", 0, 0.5f, 1, false, 0.105f, 40500, 0},
        {"everything at the top", 1, 1, 0, true, 0.2f, 80000, 15},
        {"just above the off threshold", 0.002f, 0, 0.5f, true, 0.01038f, 1000, 7.5f},
        {"out-of-range values are clamped", 3, -1, 2, true, 0.2f, 1000, 0},
    };
    // Two overrides exist so that the static update has to reach more than one instance.
    TerrainOverride* a = MakeOverride();
    TerrainOverride* b = MakeOverride();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With trees off the detail density keeps its previous value, so each case starts from the
        // 0.5 results. Without this reset, the first row's 0.105 would depend on whatever case ran
        // before it.
        TerrainOverride::UpdateRuntime(0.5f, 0.5f, 0.5f);  // back to the defaults' results
        TerrainOverride::UpdateRuntime(c.density, c.range, c.quality);
        for (TerrainOverride* o : {a, b}) {
            const engine::Terrain* t = o->mTerrain.Get();
            // The property returns the raw setting, not the clamped one: the last case reads back
            // 3 although the terrain gets the density for 1.
            EXPECT_EQ(o->TreeDensity(), c.density);
            EXPECT_EQ(t->mDrawTreesAndFoliage, c.draw);
            EXPECT_NEAR(t->mDetailObjectDensity, c.detailDensity, 1e-5f);
            EXPECT_FLOAT_EQ(t->mDetailObjectDistance, c.detailDistance);
            EXPECT_FLOAT_EQ(t->mHeightmapPixelError, c.pixelError);
        }
    }
    // A property write reapplies at once.
    a->SetTerrainQuality(1);
    EXPECT_FLOAT_EQ(a->mTerrain->mHeightmapPixelError, 0);
}

TEST_F(TerrainOverrideTest, WithoutOverridesNothingHappens) {
    engine::LogCapture log;
    // The update is static and may be called while no override exists; it then has nothing to
    // apply and must not warn.
    TerrainOverride::UpdateRuntime(1, 1, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(TerrainOverrideTest, ALayerMaskOfZeroIsRejected) {
    engine::LogCapture log;
    // A mask of 0 has no set bit and so names no layer. The object stays on layer 0 and an error
    // is logged, but waking goes on to the terrain settings.
    TerrainOverride* zero = MakeOverride(0);
    EXPECT_EQ(zero->GetGameObject()->GetLayer(), 0);
    EXPECT_TRUE(log.Contains("layer mask is 0", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(zero->mTerrain->mTreeDistance, 1000);  // the rest still applies
    // A second mask, 1 << 4, shows that the index follows the bit that is set and is not fixed at
    // 8.
    EXPECT_EQ(MakeOverride(1 << 4)->GetGameObject()->GetLayer(), 4);
}

// ---- foliage ----

TEST(FoliageControlTest, SetsTheGrassDistanceWhenACameraDrawsIt) {
    engine::Runtime rt;
    // Shader globals are shared by the whole process, so they are cleared first; otherwise a
    // vector left by an earlier test could satisfy the check.
    engine::Shader::ClearGlobals();
    engine::GameObject* camGo = engine::GameObject::Create("Cam");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>();
    engine::GameObject* go = engine::GameObject::Create("Foliage");
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<FoliageControl>();
    // The camera, the renderer and the control must all exist before this frame, because the
    // global is read right after it.
    rt.Frame(0.02f);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_WaveAndDistance"), engine::Vector4(1, 1, 1, 6400));
}

// Builds a small scene for the grid builder: a source object with four bushes, a prefab for the
// cell nodes, and a grid that links both. SetUp does not build anything, so each test chooses when
// and with which settings to build.
class FoliageGridTest : public FrameworkTest {
protected:
    void SetUp() override {
        // A flat unit quad facing along z: 4 vertices and 6 indices per item, the numbers the
        // merged mesh is counted against.
        quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        quad->SetTriangles({0, 1, 2, 0, 2, 3});
        // The vertices were set by hand, so the bounds have to be worked out from them.
        quad->RecalculateBounds();
        source = engine::GameObject::Create("Foliage");
        // Cells of 50 m on a 2 x 2 grid over 100 m: items in (0, 0), (1, 0) twice and (1, 1).
        AddItem({10, 0, 10});
        // The cell is the position divided by 50 and rounded down: x 60 gives 1 and z 20 gives 0.
        // The height of 3 plays no part in choosing the cell, but must survive in the merged
        // vertices.
        AddItem({60, 3, 20});
        AddItem({70, 0, 40});
        AddItem({80, 0, 90});
        engine::GameObject* prefabGo = engine::GameObject::Create("NodePrefab");
        // The node tests below read the FoliageNode and the MeshFilter from each built node, so
        // the prefab carries both, along with the combiner and a renderer.
        prefabGo->AddComponent<engine::MeshFilter>();
        prefabGo->AddComponent<engine::MeshRenderer>();
        prefabGo->AddComponent<Zenn::MeshCombiner>();
        prefabGo->AddComponent<FoliageNode>();
        engine::GameObject* gridGo = engine::GameObject::Create("FoliageGrid");
        grid = gridGo->AddComponent<FoliageGrid>();
        grid->xSize = 100;
        grid->zSize = 100;
        grid->gridDimension = 2;
        grid->sourceRoot.Reset(source);
        grid->prefab.Reset(prefabGo->GetTransform());
    }

    // Adds one bush under the source object at a world position. All bushes share one mesh, so
    // anything the builder changes in it would show in every item.
    void AddItem(engine::Vector3 at) {
        engine::GameObject* item = engine::GameObject::Create("Bush", source);
        item->GetTransform()->SetPosition(at);
        item->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
        item->AddComponent<engine::MeshRenderer>();
    }

    engine::Runtime rt;
    std::shared_ptr<engine::Mesh> quad = std::make_shared<engine::Mesh>();
    engine::GameObject* source = nullptr;
    FoliageGrid* grid = nullptr;
};

TEST_F(FoliageGridTest, BuildMakesOneCombinedNodePerOccupiedCell) {
    grid->Build();
    EXPECT_EQ(grid->mGridSize, engine::Vector3(50, 100, 50));
    // Only x and z are halved; the y part is 0, so this half size carries no vertical offset.
    EXPECT_EQ(grid->mHalfGridSize, engine::Vector3(25, 0, 25));
    struct Case {
        int x, z;
        int items;  // foliage objects copied into the cell's node (0: no node)
    };
    // Cell (0, 1) is left empty on purpose: an unoccupied cell must yield no node at all, not an
    // empty one.
    const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        engine::GameObject* node = grid->GetNode(c.x, c.z);
        if (c.items == 0) {
            EXPECT_EQ(node, nullptr);
            // There is no node to inspect here, and the checks below would dereference null.
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetName(), "Fol_" + std::to_string(c.x) + "_" + std::to_string(c.z));
        EXPECT_EQ(node->GetParent(), grid->GetGameObject());
        // A node stands at its cell's lower corner, not its centre: node (1, 1) is at (50, 0, 50).
        EXPECT_EQ(node->GetTransform()->GetPosition(), engine::Vector3(50.0f * c.x, 0, 50.0f * c.z));
        auto* fn = node->GetComponent<FoliageNode>();
        EXPECT_EQ(fn->mNumItems, c.items);
        EXPECT_EQ(fn->mNumVerts, 4 * c.items);
        // The copied items are direct children of the node, one per item, beside the merged mesh
        // on the node itself.
        EXPECT_EQ(static_cast<int>(node->ChildCount()), c.items);
        const engine::Mesh* merged = node->GetComponent<engine::MeshFilter>()->GetSharedMesh();
        ASSERT_NE(merged, nullptr);
        // Two triangles of three indices per quad, so cell (1, 0) with two items has 12.
        EXPECT_EQ(static_cast<int>(merged->GetTriangles().size()), 6 * c.items);
        // The copies keep their world poses and are drawn by the merged mesh instead.
        EXPECT_FALSE(node->GetChild(0)->GetComponent<engine::MeshRenderer>()->GetEnabled());
    }
    // Node (1, 0): the merged vertices sit in the node's space (its items at x 60 and 70).
    const engine::Mesh* merged = grid->GetNode(1, 0)->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    // World (60, 3, 20) less the node's (50, 0, 0) is (10, 3, 20). Vertices are appended item by
    // item, so index 4 is the first corner of the second quad.
    EXPECT_EQ(merged->GetVertices()[0], engine::Vector3(10, 3, 20));
    EXPECT_EQ(merged->GetVertices()[4], engine::Vector3(20, 0, 40));
    // The source stays as it was.
    EXPECT_EQ(source->ChildCount(), 4u);

    grid->GetNode(1, 0)->GetComponent<FoliageNode>()->CalcBoundingBox();
    const engine::Bounds b = grid->GetNode(1, 0)->GetComponent<FoliageNode>()->mMeshBounds;
    // These bounds are in world space, unlike the merged vertices. The quads span x 60..61 and
    // 70..71, y 3..4 and 0..1, and being flat add nothing to z 20 and 40.
    EXPECT_EQ(b.min(), engine::Vector3(60, 0, 20));
    EXPECT_EQ(b.max(), engine::Vector3(71, 4, 40));

    grid->DeleteChildren();
    // The count is read with no frame in between, so the children have to be gone as soon as the
    // call returns.
    EXPECT_EQ(grid->GetGameObject()->ChildCount(), 0u);
}

TEST_F(FoliageGridTest, TheToolRebuildsEveryGridOfTheLoadedScenes) {
    // The result counts nodes made, not items or grids: four bushes fall into three occupied cells
    // of the one grid.
    EXPECT_EQ(FoliageGridTool::BuildAll(), 3);
    EXPECT_EQ(FoliageGridTool::BuildAll(), 3);  // a second run replaces the nodes
    // A rebuild that kept the old nodes would leave six children.
    EXPECT_EQ(grid->GetGameObject()->ChildCount(), 3u);
}

TEST_F(FoliageGridTest, AGridWithoutCellsIsRefused) {
    engine::LogCapture log;
    // A dimension of 0 gives no cell size, since the extent is divided by it. The build has to
    // stop with an error before it makes any node.
    grid->gridDimension = 0;
    grid->Build();
    EXPECT_TRUE(log.Contains("gridDimension", engine::LogLevel::Error));
    EXPECT_EQ(grid->GetGameObject()->ChildCount(), 0u);
}

}  // namespace
