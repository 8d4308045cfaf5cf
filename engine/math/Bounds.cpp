#include "engine/math/Bounds.hpp"

#include <cmath>
#include <utility>

namespace engine {

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter interval with each axis' slab in turn.
    distance = 0.0f;
    const Vector3 o = ray.origin(), d = ray.direction(), lo = min(), hi = max();
    if (d == Vector3::zero()) return false;
    float tNear = 0.0f;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this slab: inside it for all t or never.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
}

}  // namespace engine
