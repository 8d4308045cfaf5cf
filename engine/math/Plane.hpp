#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0. The normal side is the
// positive side.
#include "engine/math/Ray.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
struct Plane {
    Vector3 normal = Vector3::up();  // unit normal, pointing to the positive side
    float distance = 0;              // signed offset from the origin along -normal, world units
    constexpr Plane() = default;
    // Through inPoint with the given normal (normalised here).
    Plane(Vector3 inNormal, Vector3 inPoint);
    // With the given normal (normalised here) and offset.
    Plane(Vector3 inNormal, float d);
    // Through three points; the normal is Cross(b - a, c - a) normalised (zero if collinear).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    // Signed distance, positive on the normal side.
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    // True on the positive (normal) side.
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    // The same plane facing the other way.
    Plane flipped() const;
    // Intersects the ray with the plane. enter is the distance along the ray to the hit; false
    // when the ray is parallel (enter 0) or the hit lies behind the origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const;
};
}  // namespace engine
