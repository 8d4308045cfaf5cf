/*
 * Turns stored quality options into values on the engine terrain of the same object. Setup runs
 * from both Awake and Start: it caches the terrain, writes the fixed distances and the layer, and
 * finishes in ApplyHighLevelSettings, which maps three 0..1 fields onto their min/max ranges. The
 * setters and UpdateRuntime change the fields first and then go through that same function, so the
 * fields stay the source of the terrain's values.
 */
#include "framework/water/TerrainOverride.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Terrain.hpp"

ENGINE_REGISTER_COMPONENT(TerrainOverride) {
    type.ENGINE_FIELD(treeDensity)
        .ENGINE_FIELD(treeRange)
        .ENGINE_FIELD(terrainQuality)
        .ENGINE_FIELD(detailDensityMin)
        .ENGINE_FIELD(detailDensityMax)
        .ENGINE_FIELD(detailDistanceMin)
        .ENGINE_FIELD(detailDistanceMax)
        .ENGINE_FIELD(heightmapPixelErrorMin)
        .ENGINE_FIELD(heightmapPixelErrorMax)
        .ENGINE_FIELD(layer)
        .ENGINE_FIELD(mBaseMapDistance)
        .ENGINE_FIELD(mTreeDistance)
        .ENGINE_FIELD(terrainCollider)
        .ENGINE_FIELD(mMaterial);
}

void TerrainOverride::UpdateRuntime(float treeDensity, float treeRange, float terrainQuality) {
    for (TerrainOverride* o : engine::FindAllInLiveScenes<TerrainOverride>()) {
        // The fields are stored before applying, so an override that has no terrain cached yet
        // keeps them, and its later Setup applies them.
        o->treeDensity = treeDensity;
        o->treeRange = treeRange;
        o->terrainQuality = terrainQuality;
        o->ApplyHighLevelSettings();
    }
}

void TerrainOverride::Awake() {
    Setup();
}

void TerrainOverride::Start() {
    Setup();
}

void TerrainOverride::Setup() {
    mTerrain.Reset(GetGameObject()->GetComponent<engine::Terrain>());
    engine::Terrain* terrain = mTerrain.Get();
    if (!terrain) {
        engine::Log::Warning("TerrainOverride on '" + GetGameObject()->GetName() +
                             "': no terrain on the object");
        return;
    }
    terrain->mBasemapDistance = mBaseMapDistance;
    terrain->mTreeDistance = mTreeDistance;
    // The mask names one layer; its index is the position of its (highest) bit.
    const auto mask = static_cast<uint32_t>(layer);
    // Zero has to be handled first: the search below stops only at a set bit and would otherwise
    // run the index below 0.
    if (mask == 0) {
        engine::Log::Error("TerrainOverride on '" + GetGameObject()->GetName() +
                           "': the layer mask is 0 and names no layer; the object's layer is kept");
    } else {
        // Searches from the top bit down, so the highest layer wins: mask 0x500 has bits 8 and 10
        // and gives index 10.
        int index = 31;
        while ((mask & (1u << index)) == 0)
            --index;
        // Clearing the lowest set bit leaves something only if there were at least two: 1100 &
        // 1011 = 1000, while 1000 & 0111 = 0.
        if ((mask & (mask - 1)) != 0)
            engine::Log::Warning("TerrainOverride on '" + GetGameObject()->GetName() +
                                 "': the layer mask names several layers; using layer " +
                                 std::to_string(index));
        GetGameObject()->SetLayer(index);
    }
    ApplyHighLevelSettings();
}

void TerrainOverride::ApplyHighLevelSettings() {
    engine::Terrain* terrain = mTerrain.Get();
    if (!terrain) return;
    // The raw value is compared, so negative settings also switch drawing off; the terrain then
    // keeps its last detail density. At the default 0.5 the density becomes 0.01 + 0.5 * 0.19 =
    // 0.105.
    if (treeDensity < MIN_TREE_DENSITY) {
        terrain->mDrawTreesAndFoliage = false;
    } else {
        terrain->mDrawTreesAndFoliage = true;
        terrain->mDetailObjectDensity =
            detailDensityMin + engine::Mathf::Clamp01(treeDensity) * (detailDensityMax - detailDensityMin);
    }
    // Range and surface quality are applied even when trees are off. The default 0.5 gives 1000 +
    // 0.5 * 79000 = 40500 metres.
    terrain->mDetailObjectDistance =
        detailDistanceMin + engine::Mathf::Clamp01(treeRange) * (detailDistanceMax - detailDistanceMin);
    // This blend runs from max to min because a smaller error means a finer surface: quality 0
    // gives 15, 0.5 gives 7.5 and 1 gives 0.
    terrain->mHeightmapPixelError =
        heightmapPixelErrorMax +
        engine::Mathf::Clamp01(terrainQuality) * (heightmapPixelErrorMin - heightmapPixelErrorMax);
}

void TerrainOverride::SetTreeDensity(float v) {
    treeDensity = v;
    ApplyHighLevelSettings();
}

void TerrainOverride::SetTreeRange(float v) {
    treeRange = v;
    ApplyHighLevelSettings();
}

void TerrainOverride::SetTerrainQuality(float v) {
    terrainQuality = v;
    ApplyHighLevelSettings();
}
