/*
 * Switches the propeller between solid blades and a textured blur disc according to one index.
 */
#include "flight/parts/PropBlur.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"

void PropBlur::Apply(engine::Renderer* blades, engine::Renderer* disc,
                     const std::vector<std::string>& textures, int index) {
    if (index < 0) index = 0;
    // With three textures, index 3 has none, so the blades come back and the propeller never
    // vanishes altogether.
    const bool haveTexture = index >= 1 && static_cast<size_t>(index) < textures.size();
    if (blades) blades->SetEnabled(index <= 1 || !haveTexture);
    if (disc) {
        disc->SetEnabled(haveTexture);
        if (haveTexture)
            if (engine::Material* m = disc->GetMaterial()) m->SetTextureName("_MainTex", textures[index]);
    }
}
