#pragma once
// Child removal and distances on transforms. Distances are in metres between world positions.
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

namespace Zenn {

class TransformExtensions {
public:
    // Nothing when t is null; otherwise each direct child, by index from 0 to the child count - 1,
    // is set inactive and then destroyed at the end of the frame: the children vanish at once and
    // the count stays the same during the walk.
    static void DestroyChildren(engine::Transform* t);
    // Nothing when t is null; otherwise, while t has a child, its first child is destroyed at once.
    static void DestroyChildrenImmediate(engine::Transform* t);

    // Distance and squared distance between the world positions of t and other, or of t and a
    // world point.
    static float DistanceTo(const engine::Transform& t, const engine::Transform& other);
    static float DistanceToSqr(const engine::Transform& t, const engine::Transform& other);
    static float DistanceTo(const engine::Transform& t, const engine::Vector3& point);
    static float DistanceToSqr(const engine::Transform& t, const engine::Vector3& point);
    // Horizontal distance and its square: the Y difference is ignored.
    static float DistanceToXZ(const engine::Transform& t, const engine::Transform& other);
    static float DistanceToXZSqr(const engine::Transform& t, const engine::Transform& other);
};

}  // namespace Zenn
