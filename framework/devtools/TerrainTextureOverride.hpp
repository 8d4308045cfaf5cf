#pragma once
// TerrainTextureOverride: when enabled on a terrain's object, gives the terrain four texture
// layers of its own choosing; the ones it replaced are kept in oldLayers (never put back).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/devtools/TerrainSurface.hpp"

class TerrainTextureOverride : public engine::Component {
public:
    engine::Ref<TerrainLayer> t1;                      // first texture layer
    engine::Ref<TerrainLayer> t2;                      // second
    engine::Ref<TerrainLayer> t3;                      // third
    engine::Ref<TerrainLayer> t4;                      // fourth
    std::vector<engine::Ref<TerrainLayer>> oldLayers;  // the layers it replaced

    void OnEnable() override;
};
