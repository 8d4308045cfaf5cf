/*
 * Steps a terrain through configured sets of four texture layers, one step per key press or call
 * to Next, by overwriting the layer list of the terrain's surface.
 */
#include "framework/devtools/TerrainTextureSwitcher.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "framework/util/Utils.hpp"

ENGINE_REGISTER_TYPE_AS(TerrainTextureSwitcher::TerrainLayerSet, "TerrainTextureSwitcher.TerrainLayerSet",
                        __COUNTER__) {
    type.ENGINE_FIELD(t1).ENGINE_FIELD(t2).ENGINE_FIELD(t3).ENGINE_FIELD(t4);
}

ENGINE_REGISTER_COMPONENT(TerrainTextureSwitcher) {
    type.ENGINE_FIELD(terrain).ENGINE_FIELD(layerSets).ENGINE_FIELD(cur).Method(
        "Next", &TerrainTextureSwitcher::Next);
}

void TerrainTextureSwitcher::Next() {
    // Without this return there would be no valid index to read below.
    if (layerSets.empty()) return;
    // The index moves on before the terrain is looked up, so a call that ends in the warning still
    // advances cur.
    cur = Zenn::Utils::IncCycle(cur, static_cast<int>(layerSets.size()));
    TerrainSurface* surface = TerrainSurface::Of(terrain.Get());
    if (!surface) {
        engine::Log::Warning("TerrainTextureSwitcher on '" + GetGameObject()->GetPath() + "' has no terrain");
        return;
    }
    const TerrainLayerSet& set = layerSets[cur];
    surface->mTerrainLayers = {set.t1, set.t2, set.t3, set.t4};
}

void TerrainTextureSwitcher::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) Next();
}
