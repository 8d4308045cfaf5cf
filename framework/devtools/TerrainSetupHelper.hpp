#pragma once
// TerrainSetupHelper: prepares a list of terrains in one go (editor buttons): detail prototypes,
// shadows, layer, height-map drawing, texture layers, base-map distance, detail resolution and the
// collision agent of the second collision-effect system; paints the detail layers from mask
// textures, clears them, or floods the own terrain with one density.
//
// Detail densities: a painted cell gets round(mask red byte / 255 x 15 x layer density), a cleared
// or flooded one round(val x 14), rounding halves to the even whole number.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/Texture.hpp"
#include "framework/devtools/TerrainSurface.hpp"

class TerrainSetupHelper : public engine::Component {
public:
    static inline const std::string titleTerrainSetup = "Terrain Setup";  // inspector heading
    // The collision agent added by BtnSetupTerrains, by registered type name, and its material field.
    static inline const std::string COLLISION_AGENT_TYPE = "InterAct2Agent";
    static inline const std::string COLLISION_AGENT_FIELD = "material";

    // One detail kind to give every terrain (see TerrainDetailPrototype).
    struct DetPrototype {
        int renderMode = 0;                         // how it is drawn
        engine::Ref<engine::GameObject> prototype;  // mesh template when usePrototypeMesh
        std::string prototypeTexture;               // texture name when drawn as grass
        float noiseSpread = 0;                      // noise size, metres
        float minWidth = 0;                         // narrowest, metres
        float maxWidth = 0;                         // widest, metres
        float minHeight = 0;                        // lowest, metres
        float maxHeight = 0;                        // tallest, metres
        float bendFactor = 0;                       // wind bend, 0..1
        engine::Color healthyColor;                 // colour where the noise is high
        engine::Color dryColor;                     // colour where the noise is low
        bool usePrototypeMesh = false;              // drawn from `prototype`
    };

    std::vector<engine::Ref<engine::Terrain>> terrains;  // the terrains prepared
    std::vector<DetPrototype> details;                   // detail prototypes, one detail layer each
    std::vector<engine::Ref<TerrainLayer>> splatLayers;  // texture layers
    int layer = 0;                      // object layer index 0..31 (a layer mask for the flood tool)
    std::string interActMaterial;       // "@Path" of the collision agent's material, or empty
    bool draw = true;                   // draw the height map
    float basemapDistance = 0;          // metres beyond which the base map is drawn
    float collisionDepth = 0;           // kept with the settings, not read
    int shadowCastingMode = 0;          // as engine::ShadowCastingMode
    bool drawTreesAndFoliage = true;    // kept with the settings, not read
    int detailResolution = 512;         // detail cells per side
    int detailResolutionPerPatch = 32;  // detail cells per side of a patch
    // Mask textures per detail layer, one per terrain (index as `terrains`). Textures are built at
    // run time (a tool or a test loads them), so these are not content fields.
    std::vector<std::shared_ptr<engine::Texture2D>> detailMask0, detailMask1, detailMask2, detailMask3;
    float detailDensity0 = 1;              // scale of layer 0's painted densities
    float detailDensity1 = 1;              // scale of layer 1's
    float detailDensity2 = 1;              // scale of layer 2's
    float detailDensity3 = 1;              // scale of layer 3's
    bool doLayer0 = true;                  // paint, clear or flood layer 0
    bool doLayer1 = true;                  // layer 1
    bool doLayer2 = true;                  // layer 2
    bool doLayer3 = true;                  // layer 3 (not flooded)
    float val = 0;                         // clear and flood density, 0..1 of 14
    engine::Ref<engine::Terrain> terrain;  // the own terrain (FloodDetails; found when unset)

    void BtnSetupTerrains();
    void BtnPaintFromMasks();
    void BtnClear();
    void FloodDetails();

    // Whole-number density of a cell: round half to even.
    static int RoundHalfEven(float value);

protected:
    // The object layer given to the terrains.
    virtual int LayerIndex() const { return layer; }
    // Whether set-up gives texture layers and the collision agent.
    virtual bool SetsTextureLayersAndAgent() const { return true; }

private:
    void AddCollisionAgent(engine::Terrain* t) const;
    bool LayerChosen(int index) const;
    const std::vector<std::shared_ptr<engine::Texture2D>>& Masks(int index) const;
    float Density(int index) const;
};
