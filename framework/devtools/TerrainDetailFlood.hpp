#pragma once
// TerrainDetailFlood: TerrainSetupHelper whose `layer` is a layer mask with one layer (the terrains
// get that layer's index) and whose set-up leaves texture layers and collision agents alone.
#include "framework/devtools/TerrainSetupHelper.hpp"

class TerrainDetailFlood : public TerrainSetupHelper {
protected:
    // log2 of the mask, truncated; a mask of 0 is logged and gives layer 0.
    int LayerIndex() const override;
    bool SetsTextureLayersAndAgent() const override { return false; }
};
