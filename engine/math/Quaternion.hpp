#pragma once
// A rotation as a unit quaternion (x, y, z, w).
// Frame: left-handed, x right, y up, z forward; positive angles turn clockwise when looking along
// the axis from its tip (AngleAxis(90, up) turns forward into right). Angles in degrees.
#include <cmath>

#include "engine/math/Vector3.hpp"

namespace engine {
struct Quaternion {
    float x = 0;  // vector part, x (sin(angle/2) * axis.x)
    float y = 0;  // vector part, y
    float z = 0;  // vector part, z
    float w = 1;  // scalar part (cos(angle/2))
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation about z first, then x, then y: Euler(x, y, z) = AngleAxis(y, up) *
    // AngleAxis(x, right) * AngleAxis(z, forward). x > 0 pitches the nose down, y is the
    // heading, z the roll.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Euler(xDeg, yDeg, 0), Euler(xDeg, 0, 0) and Euler(0, yDeg, 0) at once, each with the very
    // bits Euler gives it; the sines are taken once.
    static void EulerXY(float xDeg, float yDeg, Quaternion& xy, Quaternion& x, Quaternion& y);
    // The Euler angles of this rotation, each in [0, 360). At x = 90 or 270 (gimbal lock) z is
    // 0 and y carries the whole turn about the vertical.
    Vector3 EulerAngles() const;

    // Rotation by angleDeg about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Rotation whose forward (+z) is along forward and whose up is as close to upwards as
    // possible. A zero forward gives identity; a forward parallel to upwards gives the shortest
    // rotation from +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // Shortest rotation turning direction from onto direction to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Conjugate over squared length; identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);
    // q scaled to unit length; identity when q has (almost) zero length.
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees (0..180) between two unit rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the short arc; t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the short arc; t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Angle in degrees (0..360) and unit axis; the axis is right (1, 0, 0) for a zero angle.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Composition: (a * b) applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates the vector.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Equal when the rotations are the same to within float noise (dot above 1 - 1e-6); a
    // quaternion and its negation compare unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

// Inline: both run for every body in every physics step and every pose write.
inline Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (!(n > 1e-20f)) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Quaternion Quaternion::Normalize(Quaternion q) {
    const float d = Dot(q, q);
    // Already of unit length to the last bit: dividing by sqrt(1) would give the same bits.
    if (d == 1.0f) return q;
    const float m = std::sqrt(d);
    if (!(m > 1e-6f)) return identity();
    // The four divisions in one vector division: each lane's quotient is the scalar one.
    using Lanes = float __attribute__((vector_size(16)));
    const Lanes n = Lanes{q.x, q.y, q.z, q.w} / m;
    return {n[0], n[1], n[2], n[3]};
}
}  // namespace engine
