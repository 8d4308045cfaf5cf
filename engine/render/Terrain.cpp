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
    type.Field("mTerrainData", &Terrain::mTerrainData)
        .Field("mTreeDistance", &Terrain::mTreeDistance)
        .Field("mTreeBillboardDistance", &Terrain::mTreeBillboardDistance)
        .Field("mDetailObjectDistance", &Terrain::mDetailObjectDistance)
        .Field("mDetailObjectDensity", &Terrain::mDetailObjectDensity)
        .Field("mHeightmapPixelError", &Terrain::mHeightmapPixelError)
        .Field("mBasemapDistance", &Terrain::mBasemapDistance)
        .Field("mDrawTreesAndFoliage", &Terrain::mDrawTreesAndFoliage)
        .Field("mDrawHeightmap", &Terrain::mDrawHeightmap);
}

std::vector<Terrain*> Terrain::ActiveTerrains() {
    std::vector<Terrain*> out = FindAllInLiveScenes<Terrain>();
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
    const Vector3 corner = GetTransform()->GetPosition();
    const Vector3 size = data->GetSize();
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
