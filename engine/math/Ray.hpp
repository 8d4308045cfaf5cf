#pragma once
// A half-line: an origin and a unit direction (normalised on every assignment).
#include "engine/math/Vector3.hpp"

namespace engine {
class Ray {
public:
    constexpr Ray() = default;
    // A zero direction stays zero; such a ray hits nothing.
    Ray(Vector3 origin, Vector3 direction) : mOrigin(origin), mDirection(direction.Normalized()) {}

    Vector3 origin() const { return mOrigin; }
    Vector3 direction() const { return mDirection; }
    void SetOrigin(Vector3 origin) { mOrigin = origin; }
    void SetDirection(Vector3 direction) { mDirection = direction.Normalized(); }
    // The point distance units along the ray.
    Vector3 GetPoint(float distance) const { return mOrigin + mDirection * distance; }

private:
    Vector3 mOrigin;                          // start point, world units
    Vector3 mDirection = Vector3::forward();  // unit direction (zero only if given zero)
};
}  // namespace engine
