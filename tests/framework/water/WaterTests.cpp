// WaterAnimator and WaterGrid: texture offsets on the engine clock; the tiles, their depth
// textures, solid boxes and "WaterZone" trigger bands; the wait for a terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/TerrainData.hpp"
#include "engine/render/Texture.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/environment/TextureOffset.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/water/WaterAnimator.hpp"
#include "framework/water/WaterGrid.hpp"
#include "framework/world/WorldManager.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

constexpr int kTile = 10000;  // tile size, metres

// Shared set-up for the water tests: two named materials, a sloping terrain, and a grid helper
// that returns after the frame in which the grid starts. The sea surface is at y = 0 throughout.
class WaterTest : public FrameworkTest {
protected:
    void SetUp() override {
        engine::Shader::ClearGlobals();
        // The detail choice is a static flag that outlives a test, so it is set to a known value
        // here and put back in TearDown.
        WaterGrid::gUseHDWater = false;
        AddClock();
        water.SetName("Water");
        hdWater.SetName("WaterHD");
        // Only this one of the water textures is given to the material, which lets the animator
        // test tell textures that are present from those that are absent.
        water.SetTexture("_Texture1", &texture);
        // A ramp along x: 0 m at x = -20 km up to 100 m at x = +20 km, 100 m below the surface.
        terrainData.SetHeightmapResolution(2);
        // The heightmap covers the same 40 km square as the 4 x 4 tiles, with heights stored as
        // 0..1 fractions of 100 m.
        terrainData.SetSize({4.0f * kTile, 100, 4.0f * kTile});
        // Two rows of {0, 1}: height rises along x and is the same at either end of z.
        terrainData.SetHeights(0, 0, 2, {0, 1, 0, 1});
    }
    void TearDown() override {
        WaterGrid::gUseHDWater = false;
        FrameworkTest::TearDown();
    }

    engine::Terrain* MakeTerrain() {
        engine::GameObject* go = engine::GameObject::Create("Terrain");
        // Centred on the origin, with the base at y = -100, so the ramp's highest edge just
        // reaches the surface at 0.
        go->GetTransform()->SetPosition({-2.0f * kTile, -100, -2.0f * kTile});
        auto* terrain = go->AddComponent<engine::Terrain>();
        terrain->SetTerrainData(&terrainData);
        return terrain;
    }

    // The water root as the scenes place it: tile (r, c) covers x from kTile * (r - 2).
    WaterGrid* MakeGrid(engine::Terrain* linked) {
        engine::GameObject* go = engine::GameObject::Create("WaterRoot");
        // Links, materials and mesh size are filled in while the root is inactive, so the
        // components see them when they wake and start.
        go->SetActive(false);
        go->SetLayer(4);
        go->GetTransform()->SetPosition({-2.0f * kTile, 0, -2.0f * kTile});
        // With this scale one local unit in x and z is a whole tile, while y stays in metres. Tile
        // meshes and colliders can therefore be one unit wide.
        go->GetTransform()->SetLocalScale({static_cast<float>(kTile), 1, static_cast<float>(kTile)});
        go->AddComponent<WaterAnimator>();
        auto* grid = go->AddComponent<WaterGrid>();
        // Null is allowed here and makes the grid look for a terrain by itself.
        grid->mTerrain.Reset(linked);
        grid->mMaterial.Reset(&water);
        grid->mHDMaterial.Reset(&hdWater);
        // Four quads along each side need 5 x 5 = 25 vertices, the count checked in the tile test.
        grid->mMeshDim = 4;
        grid->mPhysicsMaterial.bounciness = 0.25f;
        go->SetActive(true);
        // Building happens on the first frame, not on activation. With a linked terrain the tiles
        // exist once this returns.
        rt.Frame(0.02f);  // Start
        return grid;
    }

    engine::Runtime rt;
    engine::Texture2D texture{4, 4};
    engine::Material water{"Water"};
    engine::Material hdWater{"WaterHD"};
    engine::TerrainData terrainData;
};

TEST_F(WaterTest, AnimatorOffsetsKeepTheSignOfTheirSpeed) {
    engine::Material bare("Bare");  // has none of the water textures
    engine::GameObject* go = engine::GameObject::Create("Animator");
    go->SetActive(false);
    auto* anim = go->AddComponent<WaterAnimator>();
    anim->mTexture1Speed = {-0.3f, 0.3f};
    anim->mDistort2Speed = {0.125f, 0};
    anim->mMaterials = {engine::Ref<engine::Material>(&water), engine::Ref<engine::Material>(&bare)};
    go->SetActive(true);
    const int st1 = Zenn::TextureOffsetId("_Texture1");
    struct Check {
        int frames;           // frames of 0.25 s to run first
        engine::Vector2 uv1;  // expected texture-1 offset
    };
    // The checks run one after the other on the same animator, so the second adds 8 frames to the
    // first 36. At 9 s, 0.3 * 9 = 2.7 wraps to 0.7; at 11 s, 3.3 wraps to 0.3. The remainder keeps
    // its sign, so a speed of -0.3 gives -0.7 and not 0.3.
    const Check checks[] = {{36, {-0.7f, 0.7f}}, {8, {-0.3f, 0.3f}}};  // t = 9 s, then t = 11 s
    for (const Check& c : checks) {
        for (int i = 0; i < c.frames; ++i)
            rt.Frame(0.25f);
        EXPECT_NEAR(anim->mTexture1UV.x, c.uv1.x, 1e-5f);
        EXPECT_NEAR(anim->mTexture1UV.y, c.uv1.y, 1e-5f);
        const engine::Vector4 global = engine::Shader::GetGlobalVector("_WaterMap1UV");
        // The same offset goes out twice: as a shader global with z and w at 0, and on each listed
        // material that has the texture.
        EXPECT_EQ(global, engine::Vector4(anim->mTexture1UV.x, anim->mTexture1UV.y, 0, 0));
        EXPECT_EQ(Zenn::GetTextureOffset(water, st1), anim->mTexture1UV);
    }
    // The speed in mDistort2Speed comes out in the global numbered 3: 11 * 0.125 = 1.375, which
    // wraps to 0.375.
    EXPECT_NEAR(engine::Shader::GetGlobalVector("_WaterDistort3UV").x, std::fmod(11 * 0.125f, 1.0f), 1e-5f);
    // Only textures the material has are placed.
    EXPECT_FALSE(bare.Properties().HasVector(st1));
    EXPECT_FALSE(water.Properties().HasVector(Zenn::TextureOffsetId("_Texture2")));

    ZennTime::PauseGameTime();
    // One frame runs after the pause before the reference value is taken, so the comparison covers
    // only frames that were paused from their start.
    rt.Frame(0.25f);
    const engine::Vector2 paused = anim->mTexture1UV;
    // A second of running time would move the offset by 0.3, far more than could pass the exact
    // comparison.
    for (int i = 0; i < 4; ++i)
        rt.Frame(0.25f);
    EXPECT_EQ(anim->mTexture1UV, paused);
}

TEST_F(WaterTest, BuildsSixteenTilesSharingOneMesh) {
    WaterGrid* grid = MakeGrid(MakeTerrain());
    engine::GameObject* root = grid->GetGameObject();
    ASSERT_TRUE(grid->mBuilt);
    ASSERT_EQ(root->ChildCount(), 16u);
    ASSERT_NE(grid->mMesh, nullptr);
    EXPECT_EQ(grid->mMesh->VertexCount(), 25u);
    auto* animator = root->GetComponent<WaterAnimator>();
    // The animator must hold one entry per tile, because every tile draws with its own material
    // instance.
    EXPECT_EQ(animator->mMaterials.size(), 16u);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const std::string suffix = std::to_string(r) + " " + std::to_string(c);
            SCOPED_TRACE(suffix);
            // Children are created row by row, so tile (r, c) is child r * 4 + c; the animator's
            // list uses the same order.
            engine::GameObject* tile = root->GetChild(static_cast<size_t>(r * 4 + c));
            EXPECT_EQ(tile->GetName(), "Tile " + suffix);
            // Rows run along x and columns along z, in units of one tile. Tile (1, 2) is at local
            // (1, 0, 2), which the root's place and scale turn into world (-10000, 0, 0).
            EXPECT_EQ(tile->GetTransform()->GetLocalPosition(),
                      engine::Vector3(static_cast<float>(r), 0, static_cast<float>(c)));
            EXPECT_EQ(tile->GetLayer(), 4);
            // The pointers are compared, so an equal copy of the mesh would not pass.
            EXPECT_EQ(tile->GetComponent<engine::MeshFilter>()->GetSharedMesh(), grid->mMesh.get());
            auto* renderer = tile->GetComponent<engine::MeshRenderer>();
            // Tiles need separate instances because the depth texture differs from tile to tile.
            EXPECT_TRUE(renderer->HasInstanceMaterial());
            EXPECT_EQ(renderer->GetMaterial()->GetName(), "Water (Instance)");
            EXPECT_EQ(renderer->mShadowCastingMode, engine::ShadowCastingMode::Off);
            EXPECT_FALSE(renderer->mReceiveShadows);
            // The animator has to be given the instance itself. Moving the offsets on the shared
            // source material would not reach a tile that already has its own copy.
            EXPECT_EQ(animator->mMaterials[static_cast<size_t>(r * 4 + c)].Get(), renderer->GetMaterial());
            EXPECT_EQ(tile->GetComponent<Zenn::InterActMaterial>()->mMaterial,
                      Zenn::InterActMaterial::GENERIC_WATER);
            auto* body = tile->GetComponent<engine::BoxCollider>();
            EXPECT_FALSE(body->GetIsTrigger());
            EXPECT_EQ(body->mSize, engine::Vector3(1, 1000, 1));
            // A box 1000 m high centred at -500 has its top face exactly at y = 0, the water
            // surface.
            EXPECT_EQ(body->mCenter, engine::Vector3(0.5f, -500, 0.5f));
            EXPECT_FLOAT_EQ(body->GetMaterial().bounciness, 0.25f);
            ASSERT_EQ(tile->ChildCount(), 1u);
            // The trigger band is a child object because it needs its own tag and layer: it sits
            // on layer 0 while the solid tile stays on the root's layer 4.
            engine::GameObject* zone = tile->GetChild(0);
            EXPECT_EQ(zone->GetName(), "Zone " + suffix);
            EXPECT_EQ(zone->GetTag(), "WaterZone");
            EXPECT_EQ(zone->GetLayer(), 0);
            auto* band = zone->GetComponent<engine::BoxCollider>();
            EXPECT_TRUE(band->GetIsTrigger());
            EXPECT_EQ(band->mSize, engine::Vector3(1, 3.4f, 1));
            // Height 3.4 centred at 0.5 covers y from -1.2 to 2.2, so the band reaches both below
            // and above the surface.
            EXPECT_EQ(band->mCenter, engine::Vector3(0.5f, 0.5f, 0.5f));
        }
    }
}

TEST_F(WaterTest, TheSurfaceIsSolidAndTheBandReachesAboveIt) {
    MakeGrid(MakeTerrain());
    // The point lies inside tile (2, 1), away from its edges: (1234 + 20000) / 10000 rounds down
    // to 2 and (-5678 + 20000) / 10000 to 1.
    const engine::Vector3 above(1234, 100, -5678);
    engine::RaycastHit hit;
    // Ignoring triggers and masking to layer 4 leaves the solid box, so the ray passes through the
    // band.
    ASSERT_TRUE(engine::Physics::Raycast(above, {0, -1, 0}, hit, 1000, 1 << 4,
                                         engine::QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    // With triggers included, the nearest hit on the way down is the band's top, met before the
    // solid surface.
    ASSERT_TRUE(engine::Physics::Raycast(above, {0, -1, 0}, hit, 1000, engine::Physics::AllLayers,
                                         engine::QueryTriggerInteraction::Collide));
    EXPECT_NEAR(hit.point.y, 2.2f, 1e-3f);  // the band: 3.4 m centred 0.5 m above the surface
    EXPECT_TRUE(hit.collider->CompareTag("WaterZone"));
}

TEST_F(WaterTest, InnerTilesGetDepthTexturesOfTheTerrainBelow) {
    WaterGrid* grid = MakeGrid(MakeTerrain());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(std::to_string(r) + std::to_string(c));
            const engine::Texture2D* tex = grid->GetDepthTexture(r, c);
            // HasTerrain decides which tiles have a texture; the others must return null.
            EXPECT_EQ(tex != nullptr, WaterGrid::HasTerrain(r, c));
            EXPECT_EQ(tex, grid->mTextures[static_cast<size_t>(c + r * 4)].get());
            if (!tex) continue;
            EXPECT_EQ(tex->name, "DepthTex" + std::to_string(r) + std::to_string(c));
            EXPECT_EQ(tex->Width(), 64);
            EXPECT_EQ(tex->Format(), engine::TextureFormat::Alpha8);
            EXPECT_EQ(tex->GetFilterMode(), engine::FilterMode::Bilinear);
            engine::GameObject* tile = grid->GetGameObject()->GetChild(static_cast<size_t>(r * 4 + c));
            EXPECT_EQ(tile->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetTexture("_WaterDepth"),
                      tex);
            // Column j of the texture samples world x = kTile * (r - 2) + (j + 0.5) * kTile / 64; the
            // ramp is 100 m over 40 km, and the surface is 100 m above the terrain's base.
            for (int j : {0, 31, 63}) {
                // For r = 1 and j = 0, x is -10000 + 78.125 = -9921.875, and the expected alpha is
                // 10078.125 / 40000, about 0.252. Half a texel is added because samples are taken
                // at texel centres.
                const float x = kTile * (r - 2) + (j + 0.5f) * kTile / 64.0f;
                const float expected = (x + 2.0f * kTile) / (4.0f * kTile);
                // Alpha8 stores steps of 1/255, so rounding can be off by half a step. Row 17 is
                // as good as any other, since the ramp does not change along z.
                EXPECT_NEAR(tex->GetPixel(j, 17).a, expected, 0.5f / 255 + 1e-4f) << j;
            }
            // Pixel writes stay pending until they are applied, so this shows that the build
            // finished by applying them.
            EXPECT_FALSE(tex->HasPendingChanges());
        }
    }
}

TEST_F(WaterTest, TheDetailChoiceAppliesToGridsBuiltAfterIt) {
    // The flag has to be set before MakeGrid, which builds the tiles within its own frame.
    WaterGrid::gUseHDWater = true;
    WaterGrid* hd = MakeGrid(MakeTerrain());
    auto tileMaterial = [](WaterGrid* g) {
        return g->GetGameObject()
            ->GetChild(5)
            ->GetComponent<engine::MeshRenderer>()
            ->GetMaterial()
            ->GetName();
    };
    EXPECT_EQ(tileMaterial(hd), "WaterHD (Instance)");
    WaterGrid::gUseHDWater = false;
    // This frame gives the grid a chance to react to the changed flag, which it must not do.
    rt.Frame(0.02f);
    EXPECT_EQ(tileMaterial(hd), "WaterHD (Instance)");  // built tiles keep theirs
    // A second grid over the same terrain picks up the new choice, while the first one still
    // exists.
    WaterGrid* plain = MakeGrid(hd->mTerrain.Get());
    EXPECT_EQ(tileMaterial(plain), "Water (Instance)");
}

TEST_F(WaterTest, WaitsForATerrainAndBuildsOnce) {
    WaterGrid* grid = MakeGrid(nullptr);
    // Without a terrain the grid keeps searching from frame to frame and builds nothing.
    for (int i = 0; i < 5; ++i)
        rt.Frame(0.02f);
    EXPECT_FALSE(grid->mBuilt);
    EXPECT_TRUE(grid->IsSearching());
    engine::Terrain* terrain = MakeTerrain();
    rt.Frame(0.02f);
    EXPECT_TRUE(grid->mBuilt);
    EXPECT_EQ(grid->mTerrain.Get(), terrain);
    EXPECT_EQ(grid->GetGameObject()->ChildCount(), 16u);
    // Building again must do nothing; a repeat that added tiles would leave 32 children.
    grid->BuildGrid();
    EXPECT_EQ(grid->GetGameObject()->ChildCount(), 16u);
}

TEST_F(WaterTest, StopsLookingOnceTheWorldHasLoadedWithoutTerrain) {
    // The manager exists before the grid starts, so the search can ask it whether loading is done.
    // Until then a missing terrain is no reason to give up.
    auto* worlds = engine::GameObject::Create("WorldManager")->AddComponent<Zenn::WorldManager>();
    WaterGrid* grid = MakeGrid(nullptr);
    rt.Frame(0.02f);
    EXPECT_TRUE(grid->IsSearching());  // the world is still loading
    // Capturing starts here, so only messages logged after loading ends are counted.
    engine::LogCapture log;
    worlds->mLoadDone = true;
    for (int i = 0; i < 5; ++i)
        rt.Frame(0.02f);
    EXPECT_FALSE(grid->IsSearching());
    // Five frames but one warning: giving up ends the search, so the message is not repeated.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // A terrain that turns up after the grid has given up is not picked up.
    MakeTerrain();
    rt.Frame(0.02f);
    EXPECT_FALSE(grid->mBuilt);
}

}  // namespace
