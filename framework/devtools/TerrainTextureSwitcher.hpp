#pragma once
// TerrainTextureSwitcher: a development key for comparing terrain looks. Each press of Backspace
// moves to the next of its layer sets (cyclically) and gives the terrain that set's four layers.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Terrain.hpp"
#include "framework/devtools/TerrainSurface.hpp"

class TerrainTextureSwitcher : public engine::Component {
public:
    // Four texture layers shown together.
    struct TerrainLayerSet {
        engine::Ref<TerrainLayer> t1;  // first texture layer
        engine::Ref<TerrainLayer> t2;  // second
        engine::Ref<TerrainLayer> t3;  // third
        engine::Ref<TerrainLayer> t4;  // fourth
    };

    engine::Ref<engine::Terrain> terrain;    // the terrain switched
    std::vector<TerrainLayerSet> layerSets;  // the sets cycled through
    int cur = 0;                             // index of the set shown

    // Moves to the next set and applies it; nothing without sets.
    void Next();

    void Update() override;
};
