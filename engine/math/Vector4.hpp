/*
 * Does arithmetic, length and interpolation on four floats, with w treated as an ordinary fourth
 * component throughout. Length queries go back to SqrMagnitude: Magnitude takes its root,
 * Normalized and Distance go through Magnitude, while MoveTowards and Project use the square
 * directly to test for tiny lengths before dividing. The binary operators and static helpers take
 * copies and return a new value; the compound operators, Normalize and the non-const index
 * operator change the vector in place.
 */
#pragma once
// A 4-component float vector (shader values, homogeneous points).
#include <cmath>

#include "engine/math/MathError.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
struct Vector4 {
    float x = 0;  // first component
    float y = 0;  // second component
    float z = 0;  // third component
    float w = 0;  // fourth component (1 for points, 0 for directions in homogeneous use)
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // (v, w): w = 1 makes a homogeneous point, w = 0 a direction.
    constexpr explicit Vector4(Vector3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Vector2 v, float z_ = 0, float w_ = 0) : x(v.x), y(v.y), z(z_), w(w_) {}
    // Drops w (no perspective divide).
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Components by index 0..3; an invalid index is logged and reads x.
    float& operator[](int i) {
        // Index 0 falls through to the final return, so only an index outside 0..3 reaches the
        // report, and the caller still gets a valid reference to x.
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        if (i != 0) detail::ReportBadIndex("Vector4", i);
        return x;
    }
    // Reuses the non-const lookup and returns a copy, so the cast never lets a caller write to a
    // const vector.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // w counts too: the point (3, 0, 4, 1) gives 26, not 25.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
    Vector4 Normalized() const {
        const float m = Magnitude();
        // The threshold keeps a near-zero m out of the division. For (3, 0, 4, 0), m is 5 and the
        // result is (0.6, 0, 0.8, 0).
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(Vector4 o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(Vector4 o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Exact component comparison.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // A NaN component makes a vector unequal even to itself, while 0 and -0 compare equal.
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // Clamping t keeps the result between a and b; LerpUnclamped goes past them, so with
    // components 2 and 6 a t of 1.5 gives 8.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 d = target - current;
        const float sqr = d.SqrMagnitude();
        // Returns target itself when the step would reach or pass it, so repeated calls land on it
        // exactly. The zero test also keeps the division below from dividing by zero.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From 0 towards (10, 0, 0, 0) with a step of 3, d / 10 * 3 gives (3, 0, 0, 0). A negative
        // step moves away from target.
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    // The part of a along b; zero when b has (almost) zero length.
    static Vector4 Project(Vector4 a, Vector4 b) {
        const float sqr = b.SqrMagnitude();
        // Compares a squared length, so the cut-off is a length of 1e-6.
        if (sqr < 1e-12f) return zero();
        // Dividing by the squared length means b need not be a unit vector: a = (3, 4, 0, 0) and b
        // = (2, 0, 0, 0) give 6 / 4 = 1.5, hence (3, 0, 0, 0).
        return b * (Dot(a, b) / sqr);
    }
};
}  // namespace engine
