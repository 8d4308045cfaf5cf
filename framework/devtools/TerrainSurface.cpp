/*
 * Loads texture-layer assets from JSON and keeps a terrain's detail densities as one square grid
 * per detail prototype. The registered loader fetches the text, has it parsed into a layer, and
 * separates fatal problems from those that are only logged. On the component, the resolution
 * setter wipes the grids to a new size, while the prototype setter adds or drops grids at the end
 * of the list. Densities are therefore written last, and a whole-layer write must match the size
 * of its grid.
 */
#include "framework/devtools/TerrainSurface.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "engine/render/Terrain.hpp"

ENGINE_REGISTER_TYPE_AS(TerrainDetailPrototype, "TerrainDetailPrototype", __COUNTER__) {
    type.ENGINE_FIELD(renderMode)
        .ENGINE_FIELD(prototype)
        .ENGINE_FIELD(prototypeTexture)
        .ENGINE_FIELD(noiseSpread)
        .ENGINE_FIELD(minWidth)
        .ENGINE_FIELD(maxWidth)
        .ENGINE_FIELD(minHeight)
        .ENGINE_FIELD(maxHeight)
        .ENGINE_FIELD(bendFactor)
        .ENGINE_FIELD(healthyColor)
        .ENGINE_FIELD(dryColor)
        .ENGINE_FIELD(usePrototypeMesh);
}

ENGINE_REGISTER_COMPONENT(TerrainSurface) {
    type.ENGINE_FIELD(mMaterialTemplate)
        .ENGINE_FIELD(mTerrainLayers)
        .ENGINE_FIELD(mDetailPrototypes)
        .ENGINE_FIELD(mShadowCastingMode)
        .ENGINE_FIELD(mDetailResolution)
        .ENGINE_FIELD(mDetailResolutionPerPatch);
}

namespace {

// A missing key is no error and adds no message. A value of the wrong shape appends one and leaves
// out untouched, so "tileSize": [15] reports a problem and the layer keeps its default of 15 by
// 15.
bool ReadVector2(const engine::Json& doc, const char* key, engine::Vector2& out, std::string& error) {
    const engine::Json* v = doc.Find(key);
    if (!v) return false;
    float x = 0, y = 0;
    if (v->IsArray() && v->Size() == 2 && v->At(0).GetFloat(x) && v->At(1).GetFloat(y)) {
        out = engine::Vector2(x, y);
        return true;
    }
    error += std::string(error.empty() ? "" : "; ") + "'" + key + "' is not two numbers";
    return false;
}

std::unique_ptr<engine::Asset> LoadLayer(std::string_view path, std::string& error) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        error = "no terrain layer at '" + std::string(path) + "'";
        return nullptr;
    }
    std::string problems;
    auto layer = TerrainLayer::FromJson(*text, problems);
    if (!layer) {
        error = "terrain layer '" + std::string(path) + "': " + problems;
        return nullptr;
    }
    // Reaching this point with problems means the layer is usable but some fields kept their
    // defaults, so it is logged and still returned.
    if (!problems.empty()) engine::Log::Error("Terrain layer '" + std::string(path) + "': " + problems);
    return layer;
}

// The comma expression yields true whatever the call returns; the constant exists so that
// registration runs during static initialisation.
const bool gRegistered = (engine::Assets::RegisterLoader(typeid(TerrainLayer), &LoadLayer), true);

const std::vector<int> gNoLayer;  // what a missing layer reads

}  // namespace

std::unique_ptr<TerrainLayer> TerrainLayer::FromJson(std::string_view text, std::string& error) {
    auto parsed = engine::Json::Parse(text);
    // Only unparsable text or a non-object gives null. Later field problems are appended to error,
    // so callers must check it even when they get a layer.
    if (!parsed.ok || !parsed.value.IsObject()) {
        error = parsed.ok ? "expected an object" : parsed.error;
        return nullptr;
    }
    auto layer = std::make_unique<TerrainLayer>();
    const engine::Json& doc = parsed.value;
    if (const engine::Json* v = doc.Find("diffuseTexture"); v && !v->GetString(layer->diffuseTexture))
        error += std::string(error.empty() ? "" : "; ") + "'diffuseTexture' is not a text";
    ReadVector2(doc, "tileSize", layer->tileSize, error);
    ReadVector2(doc, "tileOffset", layer->tileOffset, error);
    return layer;
}

TerrainSurface* TerrainSurface::Of(engine::Terrain* terrain) {
    if (!terrain) return nullptr;
    // Looking for an existing surface first makes repeated calls share one component and its
    // painted layers.
    if (auto* surface = terrain->GetComponent<TerrainSurface>()) return surface;
    return terrain->GetGameObject()->AddComponent<TerrainSurface>();
}

void TerrainSurface::SetDetailResolution(int resolution, int resolutionPerPatch) {
    mDetailResolution = std::max(resolution, 0);
    mDetailResolutionPerPatch = std::max(resolutionPerPatch, 1);
    // Widened before multiplying so the product is not computed in int; 512 per side gives 262144
    // cells in each layer.
    const size_t cells = static_cast<size_t>(mDetailResolution) * static_cast<size_t>(mDetailResolution);
    for (auto& layer : mDetailLayers)
        layer.assign(cells, 0);
}

void TerrainSurface::SetDetailPrototypes(std::vector<TerrainDetailPrototype> prototypes) {
    mDetailPrototypes = std::move(prototypes);
    const size_t cells = static_cast<size_t>(mDetailResolution) * static_cast<size_t>(mDetailResolution);
    // Grids are matched to prototypes by index alone. Going from 3 prototypes to 2 drops the last
    // grid, and reordering prototypes leaves the densities where they were.
    mDetailLayers.resize(mDetailPrototypes.size());
    for (auto& layer : mDetailLayers)
        if (layer.size() != cells) layer.assign(cells, 0);
}

const std::vector<int>& TerrainSurface::GetDetailLayer(int layer) const {
    // The result is a reference, so a missing layer needs an object that outlives the call.
    if (layer < 0 || layer >= DetailLayerCount()) return gNoLayer;
    return mDetailLayers[layer];
}

bool TerrainSurface::SetDetailLayer(int layer, std::vector<int> cells) {
    const std::string where = "terrain '" + GetGameObject()->GetPath() + "'";
    if (layer < 0 || layer >= DetailLayerCount()) {
        engine::Log::Error(where + " has no detail layer " + std::to_string(layer));
        return false;
    }
    // The check uses the grid's real size, not mDetailResolution, and a rejected write leaves the
    // old densities in place.
    if (cells.size() != mDetailLayers[layer].size()) {
        engine::Log::Error(where + ": detail layer " + std::to_string(layer) + " needs " +
                           std::to_string(mDetailLayers[layer].size()) + " cells, got " +
                           std::to_string(cells.size()));
        return false;
    }
    mDetailLayers[layer] = std::move(cells);
    return true;
}
