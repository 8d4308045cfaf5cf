#pragma once
// SeaSurface: the sea surface of the loaded world as everything that meets the sea reads it: the
// top of the solid water (colliders on the "Water" layer, triggers ignored) under a point: the
// surface an aircraft's wheels, floats and hull meet, the one ships are placed on, and the one the
// stores that go into the sea take their running and fuse depths from. Where no solid water lies
// under the point there is no surface to read.
#include "engine/math/Vector3.hpp"

namespace Zenn {

class SeaSurface {
public:
    static constexpr float PROBE_HEIGHT = 1000;  // the probe starts this far above the point, m

    // The height of the sea surface under the point's x and z, metres; false (height untouched)
    // when no solid water lies under it.
    static bool HeightAt(const engine::Vector3& at, float& height);
};

}  // namespace Zenn
