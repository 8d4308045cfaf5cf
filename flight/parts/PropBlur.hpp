#pragma once
// PropBlur: the propeller blur states shared by AircraftPropSpinner and EngineSim. Index 0 shows
// the blades and hides the disc; 1 shows both, the disc with texture 1; 2 and up hide the blades
// and show the disc with that texture. Texture 0 is never shown. The index comes from
// EngineProp1::BlurIndex, which never goes below 0 and stays 0 with fewer than two textures (so
// no disc is ever drawn then).
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace PropBlur {
// Applies blur state `index` to the blades' and the disc's renderers (either may be null).
void Apply(engine::Renderer* blades, engine::Renderer* disc, const std::vector<std::string>& textures,
           int index);
}  // namespace PropBlur
