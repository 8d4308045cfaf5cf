#pragma once
// WaterGrid: the sea as a grid of tiles under the water root. Tiles lie one local unit apart, so
// the root's scale sets their size in the world (the scenes scale the root by mTileSize in x and
// z and place it at (-2, 0, -2) tiles, so tile (r, c) covers world x from mTileSize * (r - 2) and
// z from mTileSize * (c - 2)). Every tile shares one mesh, has its own copy of the water material
// (animated by the WaterAnimator on the root), a collision agent of generic water, a solid box
// below the surface and a child "Zone r c" with the "WaterZone" trigger band around the surface.
// The four inner tiles also get a depth texture of the terrain below: 0 at the terrain's base,
// 1 at the water surface.
//
// The grid is built once: at start when a terrain is linked, else in the first frame a terrain
// exists. When the world manager reports the world loaded and there is still no terrain, the grid
// stops looking (the world has no land and never gets water).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class Material;
class Terrain;
class Texture2D;
}  // namespace engine

class WaterAnimator;

class WaterGrid : public engine::Component {
public:
    static constexpr int MAX_TEXTURES = 16;     // depth-texture slots (a 4 x 4 layout)
    static constexpr float ZONE_HEIGHT = 3.4f;  // height of the trigger band, local units
    static constexpr float BODY_DEPTH = 1000;   // depth of the solid box below the surface

    // Tiles built from now on take mHDMaterial when set, mMaterial otherwise (the high-detail
    // water option of the profile and the options screen).
    static bool gUseHDWater;

    // Makes the tiles (once per grid).
    void BuildGrid();
    // Refills every existing depth texture from the terrain.
    void UpdateGrid();
    // Rebuilds the shared tile mesh (mMeshDim cells per side).
    void CreateMesh();
    // True for the inner tiles that get a depth texture (row and column both 1 or 2).
    static bool HasTerrain(int row, int column);
    // The water surface's world height, metres.
    float GetTerWaterHeight() const;
    // The depth texture of a tile, or null.
    engine::Texture2D* GetDepthTexture(int row, int column) const;
    // Whether the grid still looks for a terrain every frame.
    bool IsSearching() const { return !mBuilt && mSearching; }

    void Start() override;
    void Update() override;

    bool mRealtimeEditing = false;                              // editor setting; not read in the game
    float mRealtimeFreq = 0.5f;                                 // editor setting; not read in the game
    engine::Ref<engine::Terrain> mTerrain;                      // the terrain under the sea (linked or found)
    int mTileSize = 10000;                                      // world size of a tile, metres
    int mDepthResolution = 64;                                  // depth texture edge, texels
    int mRows = 4;                                              // tile rows (the depth textures assume 4)
    int mColumns = 4;                                           // tile columns (the depth textures assume 4)
    int mMeshDim = 8;                                           // cells per side of the tile mesh
    engine::Ref<engine::Material> mMaterial;                    // water material
    engine::Ref<engine::Material> mHDMaterial;                  // high-detail water material
    engine::PhysicsMaterial mPhysicsMaterial;                   // surface of the solid water box
    std::vector<std::shared_ptr<engine::Texture2D>> mTextures;  // depth textures, [c + r * mColumns]
    bool mBuilt = false;                                        // the tiles exist
    std::shared_ptr<engine::Mesh> mMesh;                        // the shared tile mesh
    engine::Ref<WaterAnimator> mWaterAnimator;                  // the animator on the same object
    float mUpdateTimer = 0;                                     // kept for the shape; nothing reads it

private:
    void BuildTile(int row, int column);
    void FillDepthTexture(engine::Texture2D& texture, int row, int column) const;

    bool mSearching = true;  // false once the loaded world turned out to have no terrain
};
