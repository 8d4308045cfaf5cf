#include "framework/devtools/TerrainTextureSwitcher.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "framework/util/Utils.hpp"

ENGINE_REGISTER_TYPE_AS(TerrainTextureSwitcher::TerrainLayerSet, "TerrainTextureSwitcher.TerrainLayerSet",
                        __COUNTER__) {
    using S = TerrainTextureSwitcher::TerrainLayerSet;
    type.Field("t1", &S::t1).Field("t2", &S::t2).Field("t3", &S::t3).Field("t4", &S::t4);
}

ENGINE_REGISTER_COMPONENT(TerrainTextureSwitcher) {
    type.Field("terrain", &TerrainTextureSwitcher::terrain)
        .Field("layerSets", &TerrainTextureSwitcher::layerSets)
        .Field("cur", &TerrainTextureSwitcher::cur)
        .Method("Next", &TerrainTextureSwitcher::Next);
}

void TerrainTextureSwitcher::Next() {
    if (layerSets.empty()) return;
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
