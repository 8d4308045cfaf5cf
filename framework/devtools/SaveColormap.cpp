/*
 * Follows the chain from the object's terrain to its surface, material template and colormap, then
 * passes the texture to PngWriter. Each break in the chain ends in a logged error and false.
 */
#include "framework/devtools/SaveColormap.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Terrain.hpp"
#include "framework/devtools/PngWriter.hpp"
#include "framework/devtools/TerrainSurface.hpp"

ENGINE_REGISTER_COMPONENT(SaveColormap) {
    type.ENGINE_FIELD(mPath).Method("Save", &SaveColormap::Save);
}

bool SaveColormap::Write() {
    const std::string where = "SaveColormap on '" + GetGameObject()->GetPath() + "'";
    // The surface counts only when the same object also has a Terrain. Any missing link becomes
    // null, so one check below covers them.
    const TerrainSurface* surface =
        GetComponent<engine::Terrain>() ? GetComponent<TerrainSurface>() : nullptr;
    const engine::Material* material = surface ? surface->mMaterialTemplate.Get() : nullptr;
    if (!material) {
        engine::Log::Error(where + ": no terrain with a material template");
        return false;
    }
    const engine::Texture2D* texture = material->GetTexture("_Colormap");
    if (!texture) {
        engine::Log::Error(where + ": the material has no _Colormap texture");
        return false;
    }
    return PngWriter::Write(*texture, mPath);
}
