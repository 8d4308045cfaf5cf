#pragma once
// TerrainOverride: the terrain-quality settings that follow the player's options. On its terrain
// it sets the base-map and tree distances, the object's layer (the single layer of `layer`), and
// from three 0..1 settings the tree and detail drawing, detail density, detail distance and the
// height-map pixel error. UpdateRuntime hands new settings to every override of the loaded
// scenes (the game controller when a mission is prepared, the options screen on a change).
#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
class Material;
class Terrain;
}  // namespace engine

class TerrainOverride : public engine::Component {
public:
    // Below this tree density trees and details are not drawn at all.
    static constexpr float MIN_TREE_DENSITY = 0.001f;

    // Stores the settings on every override of the loaded scenes and reapplies them; nothing
    // happens without one.
    static void UpdateRuntime(float treeDensity, float treeRange, float terrainQuality);

    // Takes the terrain and sets distances, layer and the high-level settings.
    void Setup();
    // Applies treeDensity, treeRange and terrainQuality to the terrain.
    void ApplyHighLevelSettings();

    float TreeDensity() const { return treeDensity; }
    void SetTreeDensity(float v);
    float TreeRange() const { return treeRange; }
    void SetTreeRange(float v);
    float TerrainQuality() const { return terrainQuality; }
    void SetTerrainQuality(float v);

    void Awake() override;
    void Start() override;

    float treeDensity = 0.5f;           // 0..1: detail density, 0 turns trees and details off
    float treeRange = 0.5f;             // 0..1: detail distance
    float terrainQuality = 0.5f;        // 0..1: 1 finest surface
    float detailDensityMin = 0.01f;     // detail density at treeDensity 0+, fraction
    float detailDensityMax = 0.2f;      // detail density at treeDensity 1, fraction
    float detailDistanceMin = 1000;     // detail distance at treeRange 0, metres
    float detailDistanceMax = 80000;    // detail distance at treeRange 1, metres
    float heightmapPixelErrorMin = 0;   // pixel error at quality 1
    float heightmapPixelErrorMax = 15;  // pixel error at quality 0
    int layer =
        engine::Layer::Mask(engine::Layer::Terrain);  // layer mask naming the terrain's one layer ("Terrain")
    float mBaseMapDistance = 20000;                   // base-map distance given to the terrain, metres
    float mTreeDistance = 1000;                       // tree distance given to the terrain, metres
    engine::Ref<engine::Terrain> mTerrain;            // the own terrain
    engine::Ref<engine::Collider> terrainCollider;    // kept for the scenes; nothing reads it
    engine::Ref<engine::Material> mMaterial;          // the terrain's material template (editor)
};
