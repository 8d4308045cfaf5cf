#pragma once
// Texture placement on materials: a texture property "<name>" is scaled and offset by the vector
// property "<name>_ST" (x, y = scale, z, w = offset), as the shaders read it. A material that has
// no "_ST" vector yet is taken to have scale (1, 1).
#include <string>
#include <string_view>

#include "engine/math/Vector2.hpp"
#include "engine/render/Material.hpp"

namespace Zenn {

// The property id of a texture's placement vector.
inline int TextureOffsetId(std::string_view textureName) {
    return engine::Shader::PropertyToID(std::string(textureName) + "_ST");
}

// The offset of the texture whose placement vector has the id.
inline engine::Vector2 GetTextureOffset(const engine::Material& material, int stId) {
    if (!material.Properties().HasVector(stId)) return {0, 0};
    const engine::Vector4 st = material.GetVector(stId);
    return {st.z, st.w};
}

// Sets the offset, keeping the scale.
inline void SetTextureOffset(engine::Material& material, int stId, engine::Vector2 offset) {
    engine::Vector4 st(1, 1, 0, 0);
    if (material.Properties().HasVector(stId)) st = material.GetVector(stId);
    material.SetVector(stId, engine::Vector4(st.x, st.y, offset.x, offset.y));
}

}  // namespace Zenn
