#pragma once
// SaveColormap: an editor button that writes the "_Colormap" texture of its terrain's material
// template (TerrainSurface::mMaterialTemplate) to a PNG file. A relative path is taken from the
// working directory.
#include <string>

#include "engine/core/Component.hpp"

class SaveColormap : public engine::Component {
public:
    std::string mPath = "Assets/Game/Scenes/Worlds/Test.png";  // file written

    // Writes the file; nothing but a logged error when the terrain, its material, the texture or
    // the file is missing.
    void Save() { Write(); }
    // The same, true when the file was written.
    bool Write();
};
