/*
 * Finds the enabled terrains in the live scenes and maps world points onto their heightfields.
 * NormalizedPosition turns a world point into fractions of the terrain's size, and SampleHeight
 * hands these to TerrainData for the height.
 */
#include "engine/render/Terrain.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Terrain) {
    type.ENGINE_FIELD(mTerrainData)
        .ENGINE_FIELD(mTreeDistance)
        .ENGINE_FIELD(mTreeBillboardDistance)
        .ENGINE_FIELD(mDetailObjectDistance)
        .ENGINE_FIELD(mDetailObjectDensity)
        .ENGINE_FIELD(mHeightmapPixelError)
        .ENGINE_FIELD(mBasemapDistance)
        .ENGINE_FIELD(mDrawTreesAndFoliage)
        .ENGINE_FIELD(mDrawHeightmap);
}

std::vector<Terrain*> Terrain::ActiveTerrains() {
    std::vector<Terrain*> out = FindAllInLiveScenes<Terrain>();
    // Erasing keeps the order of the rest, so ActiveTerrain can take the front as the first
    // enabled one.
    std::erase_if(out, [](const Terrain* t) { return !t->GetEnabled(); });
    return out;
}

Terrain* Terrain::ActiveTerrain() {
    auto all = ActiveTerrains();
    return all.empty() ? nullptr : all.front();
}

void Terrain::NormalizedPosition(const Vector3& world, float& u, float& v) const {
    u = v = 0;
    const TerrainData* data = mTerrainData.Get();
    if (!data) return;
    // Only the position is used; rotation and scale have no effect. With the corner at x = 100 and
    // a size of 1000, world x = 350 gives u = 0.25.
    const Vector3 corner = GetTransform()->GetPosition();
    const Vector3 size = data->GetSize();
    // A side of zero length gives 0 instead of a division by zero.
    u = size.x > 0 ? Mathf::Clamp01((world.x - corner.x) / size.x) : 0.0f;
    v = size.z > 0 ? Mathf::Clamp01((world.z - corner.z) / size.z) : 0.0f;
}

float Terrain::SampleHeight(const Vector3& world) const {
    const TerrainData* data = mTerrainData.Get();
    if (!data) return 0;
    float u = 0, v = 0;
    NormalizedPosition(world, u, v);
    return data->GetInterpolatedHeight(u, v);
}

}  // namespace engine
