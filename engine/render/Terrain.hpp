#pragma once
// Terrain: a heightfield placed in the world, drawn from a shared TerrainData asset, with the
// distances and densities that govern how trees and detail (grass) would be drawn. The terrain's
// corner is its object's position; the heightmap spreads over +x and +z from there.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/TerrainData.hpp"

namespace engine {

class Terrain : public Component {
public:
    // The first enabled terrain on an active object, in scene query order; null when none.
    static Terrain* ActiveTerrain();
    // Every enabled terrain on an active object, in scene query order.
    static std::vector<Terrain*> ActiveTerrains();

    TerrainData* GetTerrainData() const { return mTerrainData.Get(); }
    void SetTerrainData(TerrainData* data) { mTerrainData.Reset(data); }
    // The surface height in metres above the terrain's own position (add its y for a world
    // height) under the world point's x and z, bilinear between samples; points beyond the edge
    // read the edge. 0 without terrain data.
    float SampleHeight(const Vector3& worldPosition) const;
    // The world point's position over the terrain as fractions 0..1 of its size (clamped).
    void NormalizedPosition(const Vector3& worldPosition, float& u, float& v) const;

    Ref<TerrainData> mTerrainData;      // the heightfield ("@Terrains/Name" in content)
    float mTreeDistance = 5000;         // metres beyond which trees are not drawn
    float mTreeBillboardDistance = 50;  // metres beyond which trees are drawn as billboards
    float mDetailObjectDistance = 80;   // metres beyond which detail objects are not drawn
    float mDetailObjectDensity = 1;     // 0..1 fraction of detail objects drawn
    float mHeightmapPixelError = 5;     // pixels of error allowed when simplifying the surface
    float mBasemapDistance = 1000;      // metres beyond which the low-detail base map is used
    bool mDrawTreesAndFoliage = true;   // trees and detail drawn at all
    bool mDrawHeightmap = true;         // the surface drawn at all
};

}  // namespace engine
