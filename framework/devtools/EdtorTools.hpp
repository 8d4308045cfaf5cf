#pragma once
// Zenn::EdtorTools: scene-building helpers that drop objects onto the terrain below them. The probe
// is a ray from 10,000 m above the object straight down, unlimited, against layer 8 ("Terrain")
// only; with no hit the object stays where it is.
#include "engine/core/Layers.hpp"

namespace engine {
class Transform;
}

namespace Zenn {

class EdtorTools {
public:
    static constexpr int TERRAIN_MASK = engine::Layer::Mask(engine::Layer::Terrain);  // layer 8 only
    static constexpr float PROBE_HEIGHT = 10000;  // metres above the object the ray starts

    // Moves t to the terrain point below it; false when nothing on layer 8 is there (or t is null).
    static bool SnapToBelow(engine::Transform* t);
    // Every child of t, its own children first (recursively), then the child itself; t stays.
    // Returns how many objects moved.
    static int SnapChildrenToBelow(engine::Transform* t);
};

}  // namespace Zenn
