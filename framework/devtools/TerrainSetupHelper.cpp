/*
 * Applies one set of settings to a list of terrains and fills their detail layers, with each
 * registered method a separate entry point. BtnSetupTerrains writes the shared settings and, where
 * allowed, attaches a collision agent. The painting and filling methods size their cell grids by
 * the surface's current detail resolution, so a change of resolution belongs before them.
 * TerrainDetailFlood reuses all of this and alters the set-up through two virtual methods,
 * LayerIndex and SetsTextureLayersAndAgent.
 */
#include "framework/devtools/TerrainSetupHelper.hpp"

#include <cfenv>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"
#include "framework/devtools/TerrainDetailFlood.hpp"

ENGINE_REGISTER_TYPE_AS(TerrainSetupHelper::DetPrototype, "TerrainSetupHelper.DetPrototype", __COUNTER__) {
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

ENGINE_REGISTER_COMPONENT(TerrainSetupHelper) {
    using H = TerrainSetupHelper;
    type.ENGINE_FIELD(terrains)
        .ENGINE_FIELD(details)
        .ENGINE_FIELD(splatLayers)
        .ENGINE_FIELD(layer)
        .ENGINE_FIELD(interActMaterial)
        .ENGINE_FIELD(draw)
        .ENGINE_FIELD(basemapDistance)
        .ENGINE_FIELD(collisionDepth)
        .ENGINE_FIELD(shadowCastingMode)
        .ENGINE_FIELD(drawTreesAndFoliage)
        .ENGINE_FIELD(detailResolution)
        .ENGINE_FIELD(detailResolutionPerPatch)
        .ENGINE_FIELD(detailDensity0)
        .ENGINE_FIELD(detailDensity1)
        .ENGINE_FIELD(detailDensity2)
        .ENGINE_FIELD(detailDensity3)
        .ENGINE_FIELD(doLayer0)
        .ENGINE_FIELD(doLayer1)
        .ENGINE_FIELD(doLayer2)
        .ENGINE_FIELD(doLayer3)
        .ENGINE_FIELD(val)
        .ENGINE_FIELD(terrain)
        .Method("BtnSetupTerrains", &H::BtnSetupTerrains)
        .Method("BtnPaintFromMasks", &H::BtnPaintFromMasks)
        .Method("BtnClear", &H::BtnClear)
        .Method("FloodDetails", &H::FloodDetails);
}

// Only the base is named here, as this type adds no fields of its own.
ENGINE_REGISTER_COMPONENT(TerrainDetailFlood) {
    type.Base<TerrainSetupHelper>();
}

namespace {

// Copies field by field between two separate types, so a field added to DetPrototype reaches the
// terrains only if it is copied here too.
TerrainDetailPrototype Convert(const TerrainSetupHelper::DetPrototype& d) {
    TerrainDetailPrototype p;
    p.renderMode = d.renderMode;
    p.prototype = d.prototype;
    p.prototypeTexture = d.prototypeTexture;
    p.noiseSpread = d.noiseSpread;
    p.minWidth = d.minWidth;
    p.maxWidth = d.maxWidth;
    p.minHeight = d.minHeight;
    p.maxHeight = d.maxHeight;
    p.bendFactor = d.bendFactor;
    p.healthyColor = d.healthyColor;
    p.dryColor = d.dryColor;
    p.usePrototypeMesh = d.usePrototypeMesh;
    return p;
}

std::string PathOf(const engine::Component* c) {
    return c->GetGameObject()->GetPath();
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The caller's rounding mode is put
// back before returning, since it is shared by the whole thread.
int TerrainSetupHelper::RoundHalfEven(float value) {
    // nearbyint follows the rounding mode; the default, to nearest, sends halves to even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float r = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(r);
}

// An index outside 0 to 3 counts as not chosen. The callers test this before using Masks and
// Density, whose default case stands for layer 3.
bool TerrainSetupHelper::LayerChosen(int index) const {
    switch (index) {
        case 0:
            return doLayer0;
        case 1:
            return doLayer1;
        case 2:
            return doLayer2;
        case 3:
            return doLayer3;
        default:
            return false;
    }
}

const std::vector<std::shared_ptr<engine::Texture2D>>& TerrainSetupHelper::Masks(int index) const {
    switch (index) {
        case 0:
            return detailMask0;
        case 1:
            return detailMask1;
        case 2:
            return detailMask2;
        default:
            return detailMask3;
    }
}

float TerrainSetupHelper::Density(int index) const {
    switch (index) {
        case 0:
            return detailDensity0;
        case 1:
            return detailDensity1;
        case 2:
            return detailDensity2;
        default:
            return detailDensity3;
    }
}

void TerrainSetupHelper::BtnSetupTerrains() {
    std::vector<TerrainDetailPrototype> prototypes;
    // The prototypes are converted once, before the loop, and the same list is given to each
    // terrain.
    for (const DetPrototype& d : details)
        prototypes.push_back(Convert(d));
    for (const auto& ref : terrains) {
        engine::Terrain* t = ref.Get();
        if (!t) continue;
        TerrainSurface* surface = TerrainSurface::Of(t);
        surface->SetDetailPrototypes(prototypes);
        surface->mShadowCastingMode = shadowCastingMode;
        // LayerIndex is virtual and is asked once per terrain, so a zero mask in
        // TerrainDetailFlood logs its warning for each of them.
        t->GetGameObject()->SetLayer(LayerIndex());
        t->mDrawHeightmap = draw;
        if (SetsTextureLayersAndAgent()) surface->mTerrainLayers = splatLayers;
        t->mBasemapDistance = basemapDistance;
        // A terrain whose two sizes already match gets no SetDetailResolution call.
        if (surface->mDetailResolution != detailResolution ||
            surface->mDetailResolutionPerPatch != detailResolutionPerPatch)
            surface->SetDetailResolution(detailResolution, detailResolutionPerPatch);
        if (SetsTextureLayersAndAgent()) AddCollisionAgent(t);
    }
}

// The agent is found by its type name in the registry and its material is set through the
// registered field, so this code does not need the agent's class.
void TerrainSetupHelper::AddCollisionAgent(engine::Terrain* t) const {
    const engine::TypeInfo* agentType = engine::TypeRegistry::Find(COLLISION_AGENT_TYPE);
    if (!agentType) {
        engine::Log::Warning("Terrain '" + PathOf(t) + "': no " + COLLISION_AGENT_TYPE + " type to add");
        return;
    }
    engine::GameObject* go = t->GetGameObject();
    engine::Component* agent = nullptr;
    // An agent already on the object is reused, so pressing the button again does not stack up
    // more. Components being destroyed do not count, and with several matches the last one is
    // taken.
    for (const auto& c : go->Components())
        if (!c->IsDestroying() && c->GetTypeInfo() && c->GetTypeInfo()->IsA(agentType)) agent = c.get();
    if (!agent) agent = engine::TypeRegistry::AddComponent(go, COLLISION_AGENT_TYPE);
    // An agent that could not be added and an agent without the field both leave field null and
    // share one warning.
    const engine::FieldInfo* field = agent ? agentType->FindField(COLLISION_AGENT_FIELD) : nullptr;
    if (!field) {
        engine::Log::Warning("Terrain '" + PathOf(t) + "': the collision agent takes no material");
        return;
    }
    engine::LoadContext ctx("TerrainSetupHelper on '" + PathOf(this) + "'");
    // An empty name is passed as a default Json value rather than as an empty text.
    field->Read(agent, interActMaterial.empty() ? engine::Json() : engine::Json(interActMaterial), ctx);
    // Deferred work is resolved before the reports are read, so that problems found at that point
    // are logged as well.
    ctx.ResolveDeferred();
    for (const std::string& report : ctx.Reports())
        engine::Log::Error(report);
}

// Masks are matched to terrains by position: terrain k uses entry k of each layer's list. An empty
// terrain slot is skipped but keeps its index, so the later pairs stay aligned. A missing mask
// skips only that layer.
void TerrainSetupHelper::BtnPaintFromMasks() {
    for (size_t k = 0; k < terrains.size(); ++k) {
        engine::Terrain* t = terrains[k].Get();
        if (!t) continue;
        TerrainSurface* surface = TerrainSurface::Of(t);
        const int res = surface->mDetailResolution;
        for (int l = 0; l < 4; ++l) {
            if (!LayerChosen(l)) continue;
            const auto& masks = Masks(l);
            const engine::Texture2D* mask = k < masks.size() ? masks[k].get() : nullptr;
            if (!mask || mask->Width() <= 0 || mask->Height() <= 0) {
                engine::Log::Warning("Terrain '" + PathOf(t) + "': no mask for detail layer " +
                                     std::to_string(l));
                continue;
            }
            std::vector<int> cells(static_cast<size_t>(res) * static_cast<size_t>(res));
            for (int z = 0; z < res; ++z) {
                for (int x = 0; x < res; ++x) {
                    // The mask pixel over the cell (the same pixel when the sizes match).
                    const int px = x * mask->Width() / res;
                    // Multiplying before dividing keeps the integer scaling exact, and the result
                    // stays below the mask size because z is below res. With a 512 pixel mask and
                    // res 1024, cell 1000 reads pixel 500. When res is 0 neither loop runs, so
                    // there is no division by zero.
                    const int py = z * mask->Height() / res;
                    // Brings the channel back to a whole step of 0 to 255 before scaling.
                    const float red = static_cast<float>(std::lround(mask->GetPixel(px, py).r * 255.0f));
                    // Cells are stored row by row, with z as the row. Full red at density 1 gives
                    // 15; a red of 128 gives 7.53, stored as 8, and at density 0.5 gives 3.76,
                    // stored as 4.
                    cells[static_cast<size_t>(z) * res + x] =
                        RoundHalfEven(red / 255.0f * 15.0f * Density(l));
                }
            }
            surface->SetDetailLayer(l, std::move(cells));
        }
    }
}

// Fills with a value taken from val, so the layers end up empty only when that rounds to 0. A val
// of 0.25 gives 3.5, stored as 4, and 0.75 gives 10.5, stored as 10.
void TerrainSetupHelper::BtnClear() {
    const int value = RoundHalfEven(val * 14.0f);
    for (const auto& ref : terrains) {
        engine::Terrain* t = ref.Get();
        if (!t) continue;
        TerrainSurface* surface = TerrainSurface::Of(t);
        // The cast comes before the product, so the cell count is computed as size_t and not as
        // int.
        const size_t cells = static_cast<size_t>(surface->mDetailResolution) * surface->mDetailResolution;
        for (int l = 0; l < 4; ++l)
            if (LayerChosen(l)) surface->SetDetailLayer(l, std::vector<int>(cells, value));
    }
}

// Works on the single terrain field instead of the list, and fills the chosen layers among 0 to 2.
void TerrainSetupHelper::FloodDetails() {
    // The terrain found on the own object is kept in the field, so later calls use it directly.
    if (!terrain) terrain.Reset(GetComponent<engine::Terrain>());
    engine::Terrain* t = terrain.Get();
    if (!t) {
        engine::Log::Warning("FloodDetails on '" + PathOf(this) + "': no terrain");
        return;
    }
    TerrainSurface* surface = TerrainSurface::Of(t);
    const int value = RoundHalfEven(val * 14.0f);
    const size_t cells = static_cast<size_t>(surface->mDetailResolution) * surface->mDetailResolution;
    for (int l = 0; l < 3; ++l)
        if (LayerChosen(l)) surface->SetDetailLayer(l, std::vector<int>(cells, value));
}

int TerrainDetailFlood::LayerIndex() const {
    // Zero is handled first because log2 of 0 is minus infinity, which has no valid conversion to
    // int.
    if (layer == 0) {
        engine::Log::Warning("TerrainDetailFlood on '" + PathOf(this) + "': layer mask " +
                             std::to_string(layer) + " names no layer; using layer 0");
        return 0;
    }
    // The unsigned step keeps a mask with bit 31 set positive, giving 31 instead of the logarithm
    // of a negative number. A mask of 256 gives 8; with several bits set the highest one decides,
    // so 6 gives 2.
    return static_cast<int>(std::log2(static_cast<double>(static_cast<uint32_t>(layer))));
}
