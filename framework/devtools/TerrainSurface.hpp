#pragma once
// TerrainSurface: the drawing data of a terrain that the engine's Terrain does not carry: its
// material template, texture layers, detail (grass) prototypes and the detail layers painted over
// it, and how it casts shadows. It sits on the terrain's object; the terrain tools add it when
// missing. TerrainLayer is the asset of one texture layer.
//
// TerrainLayer content form ("@Path" of a file below content/resources/):
//     {"diffuseTexture": "Sand", "tileSize": [15, 15], "tileOffset": [0, 0]}
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class Terrain;
}

class TerrainLayer : public engine::Asset {
public:
    std::string diffuseTexture;        // name of the texture drawn (as materials name textures)
    engine::Vector2 tileSize{15, 15};  // metres covered by one repeat of the texture
    engine::Vector2 tileOffset;        // metres the repeat is shifted by

    static std::unique_ptr<TerrainLayer> FromJson(std::string_view text, std::string& error);
};

// One kind of detail object (grass, flowers) drawn over the terrain.
struct TerrainDetailPrototype {
    int renderMode = 0;                         // how it is drawn (billboard, grass, mesh)
    engine::Ref<engine::GameObject> prototype;  // mesh template when usePrototypeMesh
    std::string prototypeTexture;               // texture name when drawn as grass
    float noiseSpread = 0;                      // size of the noise that varies it, metres
    float minWidth = 0;                         // narrowest, metres
    float maxWidth = 0;                         // widest, metres
    float minHeight = 0;                        // lowest, metres
    float maxHeight = 0;                        // tallest, metres
    float bendFactor = 0;                       // how far wind bends it, 0..1
    engine::Color healthyColor;                 // colour where the noise is high
    engine::Color dryColor;                     // colour where the noise is low
    bool usePrototypeMesh = false;              // drawn from `prototype` instead of the texture
};

class TerrainSurface : public engine::Component {
public:
    engine::Ref<engine::Material> mMaterialTemplate;        // material the terrain is drawn with
    std::vector<engine::Ref<TerrainLayer>> mTerrainLayers;  // texture layers, in splat order
    std::vector<TerrainDetailPrototype> mDetailPrototypes;  // detail kinds; one detail layer each
    int mShadowCastingMode = 1;         // as engine::ShadowCastingMode (0 off, 1 on, 2 two-sided, 3 only)
    int mDetailResolution = 0;          // detail cells per side
    int mDetailResolutionPerPatch = 8;  // detail cells per side of one drawing patch

    // The surface of a terrain's object, added when missing; null for a null terrain.
    static TerrainSurface* Of(engine::Terrain* terrain);

    // Sets both resolutions; every detail layer is cleared to 0 at the new size.
    void SetDetailResolution(int resolution, int resolutionPerPatch);
    // The prototypes, with one detail layer each (layers of prototypes kept, new ones zero).
    void SetDetailPrototypes(std::vector<TerrainDetailPrototype> prototypes);
    int DetailLayerCount() const { return static_cast<int>(mDetailLayers.size()); }
    // Density per cell of a layer, row-major from z = 0 (resolution x resolution values); a layer
    // that does not exist reads empty.
    const std::vector<int>& GetDetailLayer(int layer) const;
    // Writes a whole layer; false (logged) for a missing layer or a grid of the wrong size.
    bool SetDetailLayer(int layer, std::vector<int> cells);

private:
    std::vector<std::vector<int>> mDetailLayers;  // per prototype: densities 0..16 per cell
};
