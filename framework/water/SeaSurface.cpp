/*
 * Finds the water height with a single downward ray.
 */
#include "framework/water/SeaSurface.hpp"

#include "engine/core/Layers.hpp"
#include "engine/physics/Physics.hpp"

namespace Zenn {

bool SeaSurface::HeightAt(const engine::Vector3& at, float& height) {
    const int waterMask = engine::LayerMask::GetMask({"Water"});
    // The ray starts PROBE_HEIGHT above the point and is twice that long, so a point at y = 50 is
    // probed from 1050 down to -950.
    const engine::Vector3 from(at.x, at.y + PROBE_HEIGHT, at.z);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, 2 * PROBE_HEIGHT, waterMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    return true;
}

}  // namespace Zenn
