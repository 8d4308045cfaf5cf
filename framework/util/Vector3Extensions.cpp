/*
 * Computes dot products on two chosen axes, turns vectors about an axis and converts spherical
 * coordinates. The Dot methods pick their components and share PlanarDot, while the other methods
 * write their result into the vector passed in.
 */
#include "framework/util/Vector3Extensions.hpp"

#include <cmath>

#include "engine/math/Vector2.hpp"

namespace {
// Only the first pair is normalised, so the result is the length of b along a and the argument
// order matters: (3, 4) with (10, 0) gives 0.6 * 10 = 6, the reverse gives 3.
float PlanarDot(float ax, float ay, float bx, float by) {
    return engine::Vector2::Dot(engine::Vector2(ax, ay).Normalized(), engine::Vector2(bx, by));
}
}  // namespace

float Vector3Extensions::DotXY(const engine::Vector3& a, const engine::Vector3& b) {
    return PlanarDot(a.x, a.y, b.x, b.y);
}
float Vector3Extensions::DotXZ(const engine::Vector3& a, const engine::Vector3& b) {
    return PlanarDot(a.x, a.z, b.x, b.z);
}
// Both pairs swap their order together, so the sum equals that of DotXZ up to rounding.
float Vector3Extensions::DotZX(const engine::Vector3& a, const engine::Vector3& b) {
    return PlanarDot(a.z, a.x, b.z, b.x);
}
float Vector3Extensions::DotYZ(const engine::Vector3& a, const engine::Vector3& b) {
    return PlanarDot(a.y, a.z, b.y, b.z);
}

void Vector3Extensions::RotateX(engine::Vector3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Both new components are computed from the old v before either is stored; writing v.y first
    // would spoil z.
    const float y = c * v.y - s * v.z;
    const float z = s * v.y + c * v.z;
    v.y = y;
    v.z = z;
}

// A positive quarter turn takes +X to +Z: (1, 0, 0) becomes about (0, 0, 1).
void Vector3Extensions::RotateY(engine::Vector3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float x = c * v.x - s * v.z;
    const float z = s * v.x + c * v.z;
    v.x = x;
    v.z = z;
}

void Vector3Extensions::RotateZ(engine::Vector3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float x = c * v.x - s * v.y;
    const float y = s * v.x + c * v.y;
    v.x = x;
    v.y = y;
}

// The old value of p is not read. Radius 10 with azimuth 0 and elevation pi/2 gives about (10, 0,
// 0).
void Vector3Extensions::SphericalToCartesian(engine::Vector3& p, float radius, float azimuth,
                                             float elevation) {
    const float ring = radius * std::sin(elevation);  // distance from the Y axis
    p.x = ring * std::cos(azimuth);
    p.y = radius * std::cos(elevation);
    p.z = ring * std::sin(azimuth);
}
