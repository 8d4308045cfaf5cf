#pragma once
// An axis-aligned box as a centre and half-size (extents), in world units.
#include "engine/math/Ray.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
struct Bounds {
    Vector3 center;   // middle of the box
    Vector3 extents;  // half the size along each axis (never negative for a valid box)
    constexpr Bounds() = default;
    // From centre and full size.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // True when the point lies inside or on the surface.
    bool Contains(Vector3 p) const;
    // Grows the box to include the point or the other box.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by amount along every axis (the extents by half of it).
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    // Squared distance from p to the box; 0 inside.
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& b) const;
    // True when the ray meets the box at or ahead of its origin. distance is the way along the
    // ray to the first such point: 0 when the origin is inside, 0 on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d = 0;
        return IntersectRay(ray, d);
    }
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};
}  // namespace engine
