/*
 * Builds the water tiles once and bakes terrain heights into the inner ones. Start prepares the
 * texture slots, the animator link and the mesh, and builds at once if a terrain is linked;
 * otherwise Update polls until a terrain appears or the search is given up. BuildGrid calls
 * BuildTile for each cell, which hands the tile's material to the WaterAnimator and fills a depth
 * texture where needed. UpdateGrid later refills those textures without touching the tiles.
 */
#include "framework/water/WaterGrid.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/Texture.hpp"
#include "framework/core/Tags.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/util/MeshTools.hpp"
#include "framework/water/WaterAnimator.hpp"
#include "framework/world/WorldManager.hpp"

ENGINE_REGISTER_COMPONENT(WaterGrid) {
    using W = WaterGrid;
    type.ENGINE_FIELD(mRealtimeEditing)
        .ENGINE_FIELD(mRealtimeFreq)
        .ENGINE_FIELD(mTerrain)
        .ENGINE_FIELD(mTileSize)
        .ENGINE_FIELD(mDepthResolution)
        .ENGINE_FIELD(mRows)
        .ENGINE_FIELD(mColumns)
        .ENGINE_FIELD(mMeshDim)
        .ENGINE_FIELD(mMaterial)
        .ENGINE_FIELD(mHDMaterial)
        .ENGINE_FIELD(mPhysicsMaterial)
        .Method("BuildGrid", &W::BuildGrid)
        .Method("UpdateGrid", &W::UpdateGrid)
        .Method("CreateMesh", &W::CreateMesh);
}

bool WaterGrid::gUseHDWater = false;

namespace {

// The world manager when one exists (never made here).
Zenn::WorldManager* ExistingWorldManager() {
    // The scene search runs only while the instance reference is empty; the result is null if
    // neither finds a manager.
    if (Zenn::WorldManager* wm = Zenn::WorldManager::gInstance.Get()) return wm;
    return engine::FindInLiveScenes<Zenn::WorldManager>();
}

}  // namespace

void WaterGrid::Start() {
    mTextures.assign(MAX_TEXTURES, nullptr);
    // Must be resolved before BuildGrid, because BuildTile registers each material with the
    // animator as it goes; without one the tiles are built but not scrolled.
    mWaterAnimator.Reset(GetGameObject()->GetComponent<WaterAnimator>());
    CreateMesh();
    if (mTerrain) BuildGrid();
}

void WaterGrid::Update() {
    if (mBuilt || !mSearching) return;
    if (engine::Terrain* terrain = engine::Terrain::ActiveTerrain()) {
        // Stored before building, since FillDepthTexture reads the terrain through mTerrain.
        mTerrain.Reset(terrain);
        BuildGrid();
        return;
    }
    // A world that finished loading without a terrain will not get one: stop looking.
    Zenn::WorldManager* wm = ExistingWorldManager();
    // Checked only after the terrain lookup, so a terrain that appears in the same frame as the
    // end of loading is still used. While there is no world manager the search simply goes on.
    if (wm && wm->LoadDone()) {
        mSearching = false;
        engine::Log::Warning("WaterGrid on '" + GetGameObject()->GetName() +
                             "': the world has loaded without a terrain; no water is built");
    }
}

void WaterGrid::CreateMesh() {
    mMesh = std::make_shared<engine::Mesh>(Zenn::MeshTools::XZPlane(mMeshDim));
}

bool WaterGrid::HasTerrain(int row, int column) {
    // With the grid centred on the world origin these are the four tiles around it: at 10000
    // metres per tile, rows 1 and 2 cover x from -10000 to 10000.
    return (row == 1 || row == 2) && (column == 1 || column == 2);
}

float WaterGrid::GetTerWaterHeight() const {
    return GetTransform()->GetPosition().y;
}

engine::Texture2D* WaterGrid::GetDepthTexture(int row, int column) const {
    // Row by row, as in BuildTile: row 1, column 2 of 4 columns is slot 6. Only the combined index
    // is checked, so the column must itself be below mColumns.
    const int index = column + row * mColumns;
    if (index < 0 || index >= static_cast<int>(mTextures.size())) return nullptr;
    return mTextures[static_cast<size_t>(index)].get();
}

void WaterGrid::BuildGrid() {
    if (mBuilt) return;
    // Set before the tiles are made, and a second call returns above, so later changes to rows,
    // columns or materials do not alter the grid.
    mBuilt = true;
    if (mTextures.size() != MAX_TEXTURES) mTextures.assign(MAX_TEXTURES, nullptr);
    if (!mMesh) CreateMesh();
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mColumns; ++c)
            BuildTile(r, c);
}

void WaterGrid::BuildTile(int row, int column) {
    engine::GameObject* self = GetGameObject();
    const std::string suffix = std::to_string(row) + " " + std::to_string(column);
    engine::GameObject* tile = engine::GameObject::Create("Tile " + suffix, self);
    // Rows run along local x and columns along local z: tile (2, 3) sits at (2, 0, 3).
    tile->GetTransform()->SetLocalPosition(
        engine::Vector3(static_cast<float>(row), 0, static_cast<float>(column)));
    tile->SetLayer(self->GetLayer());

    tile->AddComponent<engine::MeshFilter>()->SetSharedMesh(mMesh);
    auto* renderer = tile->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(gUseHDWater ? mHDMaterial.Get() : mMaterial.Get());
    // Copied from the shared material set just above, so that order matters. Separate copies let
    // each inner tile carry its own "_WaterDepth".
    engine::Material* material = renderer->GetMaterial();  // the tile's own copy
    renderer->mShadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->mReceiveShadows = false;
    if (WaterAnimator* animator = mWaterAnimator.Get()) animator->mMaterials.emplace_back(material);

    if (HasTerrain(row, column)) {
        const int index = column + row * mColumns;
        // Guards the write into mTextures: with 4 columns the highest inner slot is 2 + 2 * 4 =
        // 10, but with 7 columns tile (2, 2) would need slot 16.
        if (index >= MAX_TEXTURES) {
            engine::Log::Error("WaterGrid: tile " + suffix +
                               " has no depth-texture slot (layout beyond 4 x 4)");
        } else {
            auto tex = std::make_shared<engine::Texture2D>(mDepthResolution, mDepthResolution,
                                                           engine::TextureFormat::Alpha8, false);
            tex->SetFilterMode(engine::FilterMode::Bilinear);
            tex->name = "DepthTex" + std::to_string(row) + std::to_string(column);
            FillDepthTexture(*tex, row, column);
            // The slot holds the owning pointer, while the material is given a raw one.
            mTextures[static_cast<size_t>(index)] = tex;
            material->SetTexture("_WaterDepth", tex.get());
        }
    }

    tile->AddComponent<Zenn::InterActMaterial>()->mMaterial = Zenn::InterActMaterial::GENERIC_WATER;
    auto* body = tile->AddComponent<engine::BoxCollider>();
    body->mSize = engine::Vector3(1, BODY_DEPTH, 1);
    // Centred half its depth down, the box spans local y -1000 to 0, so its top is level with the
    // water.
    body->mCenter = engine::Vector3(0.5f, -BODY_DEPTH / 2, 0.5f);
    body->SetMaterial(mPhysicsMaterial);

    // The trigger gets its own child so that the zone tag marks the band and not the solid tile.
    engine::GameObject* zone = engine::GameObject::Create("Zone " + suffix, tile);
    zone->SetTag(Tags::WaterZone);
    auto* band = zone->AddComponent<engine::BoxCollider>();
    band->mSize = engine::Vector3(1, ZONE_HEIGHT, 1);
    // With a height of 3.4 around 0.5 the band reaches from -1.2 to 2.2, farther above the surface
    // than below it.
    band->mCenter = engine::Vector3(0.5f, 0.5f, 0.5f);
    band->SetIsTrigger(true);
}

void WaterGrid::FillDepthTexture(engine::Texture2D& texture, int row, int column) const {
    const engine::Terrain* terrain = mTerrain.Get();
    const int n = texture.Width();
    if (!terrain || n <= 0) return;
    const float span = GetTerWaterHeight() - terrain->GetTransform()->GetPosition().y;
    // This also keeps the division by span below away from zero.
    if (span <= 0) {
        engine::Log::Error("WaterGrid: the water surface is not above the terrain's base; depth texture " +
                           texture.name + " stays empty");
        return;
    }
    const float tile = static_cast<float>(mTileSize);
    const float d = tile / static_cast<float>(n);
    // The tile's world corner comes from mTileSize and the fixed offset of 2, not from the tile's
    // transform, so the root's scale and position must agree with them.
    const float x0 = tile * static_cast<float>(row - 2);
    const float z0 = tile * static_cast<float>(column - 2);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Samples at texel centres, j along x and i along z. With 64 texels a step is 156.25
            // metres, so the first sample of row 1 lies at x = -9921.875.
            const engine::Vector3 at(x0 + (static_cast<float>(j) + 0.5f) * d, 0,
                                     z0 + (static_cast<float>(i) + 0.5f) * d);
            // With the water 100 metres above the terrain's base, ground 75 metres above the base
            // gives 0.75; land rising out of the water gives more than 1.
            const float v = terrain->SampleHeight(at) / span;
            texture.SetPixel(j, i, engine::Color(v, v, v, v));
        }
    }
    texture.Apply(false);
}

void WaterGrid::UpdateGrid() {
    // Tiles without a depth texture return null and are skipped. The others are refilled in place,
    // so their materials keep the same texture object.
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mColumns; ++c)
            if (engine::Texture2D* tex = GetDepthTexture(r, c)) FillDepthTexture(*tex, r, c);
}
