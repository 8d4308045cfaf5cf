/*
 * Builds planes in normal-and-offset form, flips them and intersects them with rays.
 */
#include "engine/math/Plane.hpp"

namespace engine {

// normal is declared before distance, so the offset uses the already normalised normal.
Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

Plane Plane::flipped() const {
    Plane p;
    p.normal = -normal;
    p.distance = -distance;
    return p;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction(), normal);
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Height over closing rate: 3 above the plane with along = -1 gives enter = 3. An origin on
    // the plane gives zero, hence false.
    enter = -GetDistanceToPoint(ray.origin()) / along;
    return enter > 0.0f;
}

}  // namespace engine
