#include "framework/devtools/TerrainTextureOverride.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Terrain.hpp"

ENGINE_REGISTER_COMPONENT(TerrainTextureOverride) {
    type.Field("t1", &TerrainTextureOverride::t1)
        .Field("t2", &TerrainTextureOverride::t2)
        .Field("t3", &TerrainTextureOverride::t3)
        .Field("t4", &TerrainTextureOverride::t4)
        .Field("oldLayers", &TerrainTextureOverride::oldLayers);
}

void TerrainTextureOverride::OnEnable() {
    TerrainSurface* surface = TerrainSurface::Of(GetComponent<engine::Terrain>());
    if (!surface) return;  // not on a terrain: nothing to override
    oldLayers = surface->mTerrainLayers;
    surface->mTerrainLayers = {t1, t2, t3, t4};
}
