/*
 * Swaps a terrain's texture layers for four configured ones whenever the component is enabled.
 */
#include "framework/devtools/TerrainTextureOverride.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Terrain.hpp"

ENGINE_REGISTER_COMPONENT(TerrainTextureOverride) {
    type.ENGINE_FIELD(t1).ENGINE_FIELD(t2).ENGINE_FIELD(t3).ENGINE_FIELD(t4).ENGINE_FIELD(oldLayers);
}

void TerrainTextureOverride::OnEnable() {
    TerrainSurface* surface = TerrainSurface::Of(GetComponent<engine::Terrain>());
    if (!surface) return;  // not on a terrain: nothing to override
    // Copied first, because the next assignment overwrites the list.
    oldLayers = surface->mTerrainLayers;
    surface->mTerrainLayers = {t1, t2, t3, t4};
}
